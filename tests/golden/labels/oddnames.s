; A word ending in ':' after blanks is a label unless it holds a parenthesis, a quote or a comma
	3:	nop
	2$:	nop
	PutStr("a: b")
