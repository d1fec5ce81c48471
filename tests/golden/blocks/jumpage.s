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
