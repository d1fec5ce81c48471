; Equal strings share one constant across functions, each function writing after it the ones it added; quotes keep commas, parentheses and '.w'
		align	2
one:

		link	a6,#0

		pea		_c0(pc)
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7
		pea		_c1(pc)
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7
		move.l	#_c2,d0
		pea		_c0(pc)
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7

		unlk	a6
		rts


_c0		dc.b	'Hello',10,0
_c1		dc.b	'A',9,'B',0
_c2		dc.b	'x',0
		align	2
two:

		link	a6,#0

		pea		_c1(pc)
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7
		pea		_c3(pc)
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7
		lea		_c4(pc),a0
		move.l	#_c5,d1
		pea		_c6(pc)
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7
		pea		_c7(pc)
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7
		pea		_c8(pc)
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7
		pea		_c9(pc)
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7
		pea		_c10(pc)
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7

		unlk	a6
		rts


_c3		dc.b	'two, (words)',0
_c4		dc.b	'n4',0
_c5		dc.b	'n5',0
_c6		dc.b	'n6.w',0
_c7		dc.b	'n7',0
_c8		dc.b	'n8',0
_c9		dc.b	'n9',0
_c10	dc.b	'n10',0
		align	2
three:

		link	a6,#0

		pea		_c0(pc)
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7

		unlk	a6
		rts
