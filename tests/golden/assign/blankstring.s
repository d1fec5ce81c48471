	d0 = "a b"
	d1 = "c d" ; note
	a0 = "ok"
