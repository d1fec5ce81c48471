* an include directive read after the first lookup joins the list behind the others
struct	A
	x.w
endstruct
struct	C
	x.l
endstruct
		align	4
a		ds.b	4
		include	"late.i"
b		ds.b	2
c		ds.b	8
		align	2
main:

		link	a6,#0


		unlk	a6
		rts
