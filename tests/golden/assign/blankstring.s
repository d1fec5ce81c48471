; A string operand with a blank in it is refused and pools nothing, so the next string is still _c0
	d0 = "a b"
	d1 = "c d" ; note
	a0 = "ok"
