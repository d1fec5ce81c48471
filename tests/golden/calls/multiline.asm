; Head and call argument lists run over lines to their ')', a head's '{' may stand on the next line, and the line numbers behind them stay right
		align	2
span:

top		equ	8
mid		equ	10
len		equ	12
		link	a6,#0


		unlk	a6
		rts
		align	2
main:

		link	a6,#0

		pea		3.w
		move.b	#2,-(a7)
		move.w	#1,-(a7)
		jsr		span(pc)
		addq.w	#8,a7
		move.w	#40,-(a7)
		move.w	#30,-(a7)
		move.w	#20,-(a7)
		move.w	#10,-(a7)
		trap	#15
		dc.w	40972	;DrawBox
		addq.w	#8,a7

		unlk	a6
		rts
