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
