; A block left open at the end of the text is a brace mismatch shown with the last line reached; its label is never written
start	d0 = d1 {
	d1 = d2 {
	nop
	}
	nop
	rts
