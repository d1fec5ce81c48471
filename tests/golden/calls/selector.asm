; A function with a selector pushes the selector code last, after the source's arguments, and the code counts as no argument
		align	4
buf		ds.b	4
		align	2
main:

		link	a6,#0

		move.w	#2305,-(a7)
		trap	#15
		dc.w	41020	;SelectBank
		addq.w	#2,a7
		move.w	#5,-(a7)
		move.w	#2304,-(a7)
		trap	#15
		dc.w	41021	;SelectMode
		addq.w	#4,a7
		move.l	buf(a5),-(a7)
		move.w	#2307,-(a7)
		trap	#15
		dc.w	41022	;SelectPage
		addq.w	#6,a7

		unlk	a6
		rts
