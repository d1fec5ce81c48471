						lea		_c0(pc),a0


_c0		dc.b	'ok',0
