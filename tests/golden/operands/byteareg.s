	a0.b = 5
	a0.b = "def"
	d0 += $5
	rts
