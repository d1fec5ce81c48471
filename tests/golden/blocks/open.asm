; A block left open at the end of the text is a brace mismatch shown with the last line reached; its label is never written
start:		cmp.l	d1,d0
		bne		_l1
		cmp.l	d2,d1
		bne		_l2
		nop
_l2
		nop
		rts
