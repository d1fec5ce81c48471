; A statement without its right operand is refused; a label on a block's closing line is written on a line of its own before the block label
top:
				moveq	#1,d7
		cmp.l	d7,d0
		bne		_l1
top2:
_l1
		rts
