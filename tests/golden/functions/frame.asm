; Frame layout: locals at negative offsets, even or aligned by the keyword's digit (0 like 1), an equ line each, the link rounded up to even
		align	2
main:

x		equ	-2
c		equ	-4
total	equ	-8
f		equ	-9
		link	a6,#-10

		move.w	#1,x(a6)
		move.b	d0,c(a6)
		move.l	d1,total(a6)
		move.b	d2,f(a6)

		unlk	a6
		rts
		align	2
noloc:

		link	a6,#0

		moveq	#1,d0

		unlk	a6
		rts
		align	2
six:

px		equ	-2
py		equ	-4
pz		equ	-6
		link	a6,#-6

		move.w	py(a6),px(a6)

		unlk	a6
		rts
		align	2
packed:

k1		equ	-1
k2		equ	-2
k3		equ	-3
k4		equ	-8
k5		equ	-9
k6		equ	-11
		link	a6,#-12

		move.l	d0,k4(a6)

		unlk	a6
		rts
