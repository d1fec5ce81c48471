; A refused comparison opens no block, so the '}' meant to close it is a brace mismatch
WORD	x
WORD	y
start	x = y {
	nop
	}
	rts
