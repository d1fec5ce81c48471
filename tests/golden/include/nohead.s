* without a function head the source has no text of its own to search
COUNT	equ	12
struct Point
	x.w
endstruct
WORD p[Point]
	d0 = #COUNT
