; A SAVER line after the function body began is reported and saves nothing
		align	2
late:

		link	a6,#0

		moveq	#1,d0
		moveq	#2,d0

		unlk	a6
		rts
