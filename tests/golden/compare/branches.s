; Every comparison operator branching to a label and opening a block, unsigned and with 's' signed: the condition to a label, its inverse into a block
WORD	x

labels	nop
	d0 = d1 there
	d0 != d1 there
	x >= 0 there
	d0 >= d1 there s
	d0 >= d1 there
	d0 <= d1 there s
	d0 <= d1 there
	d0 > d1 there s
	d0 > d1 there
	x < 0 there
	x < 0 there s
	d0 < d1 there s
	d0 < d1 there
blocks	nop
	d0 = d1 {
	nop
	}
	d0 != d1 {
	nop
	}
	x >= 0 {
	nop
	}
	d0 >= d1 s {
	nop
	}
	d0 >= d1 {
	nop
	}
	d0 <= d1 s {
	nop
	}
	d0 <= d1 {
	nop
	}
	d0 > d1 s {
	nop
	}
	d0 > d1 {
	nop
	}
	x < 0 {
	nop
	}
	x < 0 s {
	nop
	}
	d0 < d1 s {
	nop
	}
	d0 < d1 {
	nop
	}
there	rts
