WORD	x
WORD	y
start	x = y {
	nop
	}
	rts
