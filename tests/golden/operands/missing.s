; A statement without its right operand is refused; a label on a block's closing line is written on a line of its own before the block label
top
	d0 +=
	d0 = 1 {
top2 }
	rts
