* without a function head the source has no text of its own to search
COUNT		equ	12
struct	Point
	x.w
endstruct
		align	4
p		ds.b	0
		move.l	#COUNT,d0
