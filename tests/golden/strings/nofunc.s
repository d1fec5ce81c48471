; A source without functions gets its string constants at the end of the text, escapes written as byte values
	d0 = "top"
	moveq	#0,d1
	PutText("end\r\n")
