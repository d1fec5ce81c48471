		moveq	#1,d0
		ifne	1
		nop
		endc
		rts
