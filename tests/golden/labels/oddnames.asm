; A word ending in ':' after blanks is a label unless it holds a parenthesis, a quote or a comma
3:		nop
2$:		nop
		pea		_c0(pc)
		trap	#15
		dc.w	41015	;PutStr
		addq.w	#4,a7


_c0		dc.b	'a: b',0
