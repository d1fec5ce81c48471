; Nested blocks of register comparisons and zero tests: the inverse branch into each block's own label, the labels written innermost first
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
