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
		dc.w	41061	;wait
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
