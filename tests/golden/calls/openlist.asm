		align	2
main:

		link	a6,#0

		move.w	#3,-(a7)
		move.w	#2,-(a7)
		move.w	#1,-(a7)
		trap	#15
		dc.w	40972	;DrawBox
		addq.w	#6,a7
