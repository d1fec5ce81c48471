; A refused comparison opens no block, so the '}' meant to close it is a brace mismatch
		align	4
x		ds.b	2
y		ds.b	2
start:				nop
		rts
