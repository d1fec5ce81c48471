; Calls of the source's own functions: pushes by the head's sizes, jsr through pc, the stack cleaned, a word result widened for a long store
		align	4
total	ds.b	4
		align	2
twice:

v		equ	8
		link	a6,#0

		move.w	v(a6),d0
		add.w	d0,d0

		unlk	a6
		rts
		align	2
main:

sum		equ	-4
		link	a6,#-4

		move.w	#3,-(a7)
		jsr		twice(pc)
		addq.w	#2,a7
		ext.l	d0
		move.l	d0,total(a5)
		move.w	d0,-(a7)
		jsr		twice(pc)
		addq.w	#2,a7
		ext.l	d0
		move.l	d0,sum(a6)
		jsr		noargs(pc)

		unlk	a6
		rts
		align	2
noargs:

		link	a6,#0


		unlk	a6
		rts
