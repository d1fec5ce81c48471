; An 'end' with a block still open is a brace mismatch on its line, and translation goes on up to the next 'end'
start:		cmp.l	d1,d0
		bne		_l1
		nop
		cmp.l	d2,d1
		bne		_l2
		nop
_l2
