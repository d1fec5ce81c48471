; The d7 constant cache serves the next equal long constant; a label, a plain instruction or a write to d7 ends it, comment and empty lines do not
LONG x y z
WORD w
	x = 5
	y = 5
	z = 5
again
	x = 5
	nop
	y = 5
	there:	z = 5
	x = 5
; a comment line
	y = 5

	z = 5
	d0 = 7
	w = 7
	x = 0
	y = 0
	d7 = 9
	z = 0
	x = 0
	x = -3
	y = -3
