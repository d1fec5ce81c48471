top:
				moveq	#1,d7
		cmp.l	d7,d0
		bne		_l1
top2:
_l1
		rts
