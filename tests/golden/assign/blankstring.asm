; A string operand with a blank in it is refused and pools nothing, so the next string is still _c0
						lea		_c0(pc),a0


_c0		dc.b	'ok',0
