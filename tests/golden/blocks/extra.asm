; A '}' with no block open is a brace mismatch that writes nothing; the blocks after it translate as usual
start:		cmp.l	d1,d0
		bne		_l1
		nop
_l1
		cmp.l	d2,d0
		bne		_l2
		nop
_l2
		rts
