; Refused comparisons leave only label and indent: bad bit numbers, no size, memory to memory, an unknown or extra branch word, a label operand, d7
WORD	x
WORD	y
BYTE	flags

start	d0:32 = 1 out
	flags:8 = 1 out
	d0:3 > 1 out
	d0:3 = 2 out
	(a0)+ = (a1)+ out
	x = y out
	5 = d0 out
	d0 = 5 nowhere
	d0 = 5 out extra
	flags:3 = 0
	d0:3 += 1
	a0.b = 5 out
	table = 0 out
	table = 5 out
	d7 = 5 out
	d0 = d1 out
out	rts
table	dc.w	1
