; Strings after the last function get new numbers and are written at the end of the text; one already written by a function is used again
		align	2
main:

		link	a6,#0

		pea		_c0(pc)
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7

		unlk	a6
		rts


_c0		dc.b	'in',0
		pea		_c1(pc)
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7
		pea		_c0(pc)
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7


_c1		dc.b	'out',0
