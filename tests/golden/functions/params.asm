; Parameters from 8(a6) up by their sizes; a name an earlier function used gets _X and a number; narrow access reads the low part above a6
		align	2
draw:

x		equ	8
y		equ	10
c		equ	12
		link	a6,#0

		move.w	y(a6),x(a6)
		move.b	d0,c(a6)

		unlk	a6
		rts
		align	2
plot:

c_X1	equ	8
n		equ	10
		link	a6,#0

		move.b	11(a6),c_X1(a6)

		unlk	a6
		rts
		align	2
f:

a		equ	8
b		equ	12
c_X2	equ	14
		link	a6,#0

		move.l	d0,a(a6)
		move.b	d1,b(a6)
		move.w	d2,c_X2(a6)
		move.b	d3,11(a6)

		unlk	a6
		rts
		align	2
g:

x_X3	equ	8
		link	a6,#0

		move.w	d0,x_X3(a6)

		unlk	a6
		rts
		align	2
main:

		link	a6,#0

		move.b	#3,-(a7)
		move.w	#2,-(a7)
		move.w	#1,-(a7)
		jsr		draw(pc)
		addq.w	#6,a7
		move.w	#6,-(a7)
		move.b	#5,-(a7)
		pea		100000
		jsr		f(pc)
		addq.w	#8,a7
		move.w	#8,-(a7)
		move.w	#7,-(a7)
		jsr		g(pc)
		addq.w	#4,a7
		move.w	#9,-(a7)
		move.b	#4,-(a7)
		jsr		plot(pc)
		addq.w	#4,a7

		unlk	a6
		rts
