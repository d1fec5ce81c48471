; Block labels count on across functions, and blocks nest inside function bodies, a frame word tested and changed in one
first() {
	d0 = d1 {
	nop
	}
	d0 = d2 {
	d1 = d2 {
	nop
	}
	}
	d0 = d3 {
	nop
	}
}
second() {
WORD	count
	d0 = d4 {
	nop
	}
	d0 = d5 {
	nop
	}
	count = 0 {
	count ++
	}
	count |= d2
}
