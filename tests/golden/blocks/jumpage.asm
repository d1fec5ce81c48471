; A jump ends the first part only when it is the last counted line before the else: a comment line between keeps it, an instruction does not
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
