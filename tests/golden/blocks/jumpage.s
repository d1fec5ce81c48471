; A jump ends the first part only when it is the last counted line before the else: a comment line between keeps it, an instruction does not
start	d0 = d1 {
	rts
	; only a comment
	} else {
	nop
	}
	d0 = d2 {
	rts
	nop
	} else {
	nop
	}
	rts
