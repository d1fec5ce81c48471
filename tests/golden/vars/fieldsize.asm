* a field size past the limit never wraps to a small or negative size: no room
struct	Wraps
	x.18446744073709551620
endstruct
struct	Negative
	x.18446744071709551620
endstruct
struct	Limit
	x.2147483647
endstruct
struct	Sum
	a.2147483647
	b.2147483647
endstruct
struct	Fits
	x.10
endstruct
		align	4
g		ds.b	0
h		ds.b	0
k		ds.b	10
		align	2
main:

v		equ	-0
w		equ	-0
x		equ	-0
y		equ	-10
		link	a6,#-10


		unlk	a6
		rts
