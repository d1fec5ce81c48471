; A head or call whose list is left open ends before the next column-1 line and is refused; the lines after it translate
		align	2
g:

c		equ	8
		link	a6,#0


		unlk	a6
		rts
		align	2
main:

		link	a6,#0

		move.w	d0,-(a7)
		jsr		g(pc)
		addq.w	#2,a7
lab:		rts

		unlk	a6
		rts
