; A declared name that no symbol can bear reserves nothing
		align	4
f		ds.b	2
		align	2
main:

h		equ	-2
		link	a6,#-2

		moveq	#0,d0

		unlk	a6
		rts
