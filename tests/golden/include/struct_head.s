* structures at the head of the source give the sizes of array declarations
struct W
	a.3
endstruct
struct Point
	x.w
	y.w
	color.b
endstruct
struct Rect
	tl.Point
	br.Point
	flags.4
endstruct
struct Odd
	x.W
	y.b
endstruct
LONG r[Rect] p[Point]
WORD w[Point] o[Odd]
main() {
	d1 = w
}
