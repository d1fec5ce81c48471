start	d0 = d1 {
	d1 = d2 {
	nop
	}
	nop
	rts
