start	d0 = d1 {
	nop
	}
	}	; one too many
	d0 = d2 {
	nop
	}
	rts
