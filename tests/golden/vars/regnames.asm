; A variable may bear a register's name: where it is declared the name is the variable, elsewhere the register
		align	4
d3		ds.b	2
		align	2
e:

a2		equ	-2
		link	a6,#-2

		move.w	d3(a5),a2(a6)
		move.w	a2(a6),d4

		unlk	a6
		rts
		align	2
f:

		link	a6,#0

		movea.w	d3(a5),a2

		unlk	a6
		rts
