start:		cmp.l	d1,d0
		bne		_l1
		rts
; only a comment
_l1
		nop
		cmp.l	d2,d0
		bne		_l3
		rts
		nop
		bra	_l4
_l3
		nop
_l4
		rts
