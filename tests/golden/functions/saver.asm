; A SAVER line's registers are pushed by movem behind the link and popped before the unlk; a function without SAVER writes neither
		align	2
saveall:

keep	equ	-4

		link	a6,#-4

		movem.l	d3-d7/a2,-(a7)

		movem.l	(a7)+,d3-d7/a2

		unlk	a6
		rts
		align	2
withbody:

		link	a6,#0

		movem.l	d2/a3,-(a7)

		moveq	#0,d2
		movem.l	(a7)+,d2/a3

		unlk	a6
		rts
		align	2
plain:

		link	a6,#0

		nop

		unlk	a6
		rts
