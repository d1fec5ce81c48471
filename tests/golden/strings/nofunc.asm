; A source without functions gets its string constants at the end of the text, escapes written as byte values
		move.l	#_c0,d0
		moveq	#0,d1
		pea		_c1(pc)
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7


_c0		dc.b	'top',0
_c1		dc.b	'end',13,10,0
