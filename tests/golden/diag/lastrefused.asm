		moveq	#5,d0
		
