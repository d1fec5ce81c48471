* without a function head the whole source is head: both blocks are copied
struct	Point
x.w

	y.w
	color.b
endstruct
struct	Rect
	tl.Point
   
	br.Point
  endstruct
after:		nop
