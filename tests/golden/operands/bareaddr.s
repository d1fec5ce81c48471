	a0 += #$fffffffb
	a0 -= #$fffffffb
	a0 += #$10
	d0 = $7F
	rts
