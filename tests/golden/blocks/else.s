start	d0 = d1 {
	d1 ++
	} else {
	d1 --
	}
	d0 > d1 {
	rts
	} else {
	d0 ++
	}
	d0 < d1 {
	nop
	}	; the end of the first part
	nop
	}	; DONE
	d0 = d2 {
	bra	start
	} else {
	nop
	}
	rts
