start:		moveq	#0,d0
