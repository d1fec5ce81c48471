WORD	y

start	d0 = d1 {
	d0 += 1
	y = 0 {
	y ++
	}
	d1 > d2 {
	d1 --
	d0 = 0 {
	nop
	}
	}
	}
	d0 != d1 {
	nop
	}
	rts
