; A parameter or argument in error is reported on its own line; its list ends at its ')'
		align	2
g:

		link	a6,#0

		move.l	y(pc),d0

		unlk	a6
		rts
		align	2
main:

		link	a6,#0

		move.w	#1,-(a7)
		trap	#15
		dc.w	41017	;Add3
		addq.w	#2,a7
		moveq	#7,d1
		
		unlk	a6
		rts
