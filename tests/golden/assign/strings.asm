; A string operand: lea into an address register, its address into a data register, its bytes into a variable; equal strings share one constant
		align	4
x		ds.b	4
count	ds.b	2
		lea		_c0(pc),a0
		move.l	#_c0,d0
		lea		_c1(pc),a1
		move.l	_c0(pc),x(a5)
		move.w	_c2(pc),count(a5)
		lea		_c3(pc),a2


_c0		dc.b	'text',0
_c1		dc.b	'more',0
_c2		dc.b	'ab',0
_c3		dc.b	'tab',9,'here',0
