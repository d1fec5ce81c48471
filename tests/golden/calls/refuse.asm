; Refused calls write nothing: on the right of a compound operator or with a branch word, a wrong count, an argument not of its size; an open string still calls
		align	4
wv		ds.b	2
lv		ds.b	4
bv		ds.b	1
		align	2
main:

		link	a6,#0

				move.l	d0,-(a7)
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7
		again:
				trap	#15
		dc.w	41000	;GetByte
		move.b	d0,bv(a5)
		move.w	d0,-(a7)
		trap	#15
		dc.w	41061	;WaitTicks
		addq.w	#2,a7
		trap	#15
		dc.w	41011	;PutText
		pea		_c0(pc)
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7
done:

		unlk	a6
		rts


_c0		dc.b	'u',0
