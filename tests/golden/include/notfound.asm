* a structure is found only in the head before the first function, from column 1
		struct	Indent
		x.w
		endstruct
		align	2
main:

		link	a6,#0


		unlk	a6
		rts
struct		Late
		x.w

		align	4
a		ds.b	0
b		ds.b	0
c		ds.b	0
d		ds.b	0
