; An array count that is no decimal number or known structure is reported: '$10' and an unknown type reserve nothing, '12x' counts its leading 12
		align	4
buf		ds.b	0
tab		ds.b	0
w12		ds.b	24
ok		ds.b	3
		align	2
main:

		link	a6,#0

		moveq	#0,d0

		unlk	a6
		rts
