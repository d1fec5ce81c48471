; A '#$' amount added to an address register becomes the lea displacement (a wrapped $fffffffb as -5), and '$7F' without '#' is read as an address
	a0 += #$fffffffb
	a0 -= #$fffffffb
	a0 += #$10
	d0 = $7F
	rts
