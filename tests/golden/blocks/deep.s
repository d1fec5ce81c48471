; Thirty nested blocks each branch to a label of their own, and their braces close them innermost first
start	nop
	d0 = d1 {
	d1 = d2 {
	d2 = d3 {
	d3 = d4 {
	d4 = d5 {
	d5 = d6 {
	d6 = d0 {
	d0 = d1 {
	d1 = d2 {
	d2 = d3 {
	d3 = d4 {
	d4 = d5 {
	d5 = d6 {
	d6 = d0 {
	d0 = d1 {
	d1 = d2 {
	d2 = d3 {
	d3 = d4 {
	d4 = d5 {
	d5 = d6 {
	d6 = d0 {
	d0 = d1 {
	d1 = d2 {
	d2 = d3 {
	d3 = d4 {
	d4 = d5 {
	d5 = d6 {
	d6 = d0 {
	d0 = d1 {
	d1 = d2 {
	nop
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	}
	rts
