start:		cmp.l	d1,d0
		bne		_l1
		nop
		cmp.l	d2,d1
		bne		_l2
		nop
_l2
