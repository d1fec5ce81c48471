; A '#$' amount added to an address register becomes the lea displacement (a wrapped $fffffffb as -5), and a '$' number without '#' is read as an address, at any size
	a0 += #$fffffffb
	a0 -= #$fffffffb
	a0 += #$10
	d0 = $7F
	d0.b = $400
	d0.w = $12345
	rts
