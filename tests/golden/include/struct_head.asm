* structures at the head of the source give the sizes of array declarations
struct	W
	a.3
endstruct
struct	Point
	x.w
	y.w
	color.b
endstruct
struct	Rect
	tl.Point
	br.Point
	flags.4
endstruct
struct	Odd
	x.W
	y.b
endstruct
		align	4
r		ds.b	56
p		ds.b	20
w		ds.b	10
o		ds.b	8
		align	2
main:

		link	a6,#0

		move.l	w(a5),d1

		unlk	a6
		rts
