; A call's first word is never a label, and a suffix at its end belongs to its first argument
		align	2
main:

		link	a6,#0

		pea		_c0(pc)
		trap	#15
		dc.w	41015	;PutStr
		addq.w	#4,a7
		move.l	d1,-(a7)
		move.w	d1,-(a7)
		move.b	d1,-(a7)
		trap	#15
		dc.w	41016	;PutMix
		addq.w	#8,a7
		pea		_c1(pc)
		trap	#15
		dc.w	41015	;PutStr
		addq.w	#4,a7
there:
		pea		_c0(pc)
		trap	#15
		dc.w	41015	;PutStr
		addq.w	#4,a7

		unlk	a6
		rts


_c0		dc.b	'key: value',10,0
_c1		dc.b	'x.w Iz',10,0
