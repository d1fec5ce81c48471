; A reused local name takes its _X name with its own size and offset, narrow access included; another function's local is not visible
		align	2
first:

i		equ	-2
cnt		equ	-4
		link	a6,#-4

		move.w	#1,i(a6)

		unlk	a6
		rts
		align	2
second:

i_X1	equ	-2
		link	a6,#-2

		move.w	#2,i_X1(a6)

		unlk	a6
		rts
		align	2
third:

j		equ	-4
i_X2	equ	-8
		link	a6,#-8

		move.l	d0,i_X2(a6)
		move.b	d1,-5(a6)

		unlk	a6
		rts
		align	2
fourth:

		link	a6,#0

		move.l	cnt(pc),d0

		unlk	a6
		rts
