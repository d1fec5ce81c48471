; A head parameter without a size is reported, shown with the last instruction field, and its function still translates
		align	2
main:

		link	a6,#0

		moveq	#0,d0

		unlk	a6
		rts
		align	2
g:

a		equ	8
b		equ	10
		link	a6,#0

		moveq	#1,d0

		unlk	a6
		rts
