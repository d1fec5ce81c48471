top
	d0 +=
	d0 = 1 {
top2 }
	rts
