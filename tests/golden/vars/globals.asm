; Globals before and after functions fill one a5 area: padding to even, BYTE1 unpadded, a trailing comment, an empty BYTE line, narrow access by offset
		align	4
a		ds.b	2
b		ds.b	20
c		ds.b	1
		ds.b	1
d		ds.b	4
		align	2
start:

t		equ	-2
		link	a6,#-2

		move.w	a(a5),t(a6)

		unlk	a6
		rts
g		ds.b	1
		ds.b	1
h		ds.b	2
u3		ds.b	1
		ds.b	1
v3		ds.b	1
		ds.b	1
abc		ds.b	1
p1		ds.b	1
p2		ds.b	1
p3		ds.b	1
quad	ds.b	4
		align	2
last:

		link	a6,#0

		move.b	d0,31(a5)
		move.b	d1,35(a5)
		move.w	d2,46(a5)

		unlk	a6
		rts
