; A call of a function that neither the table nor the source defines is reported and written as a bare jsr, without pushes
		align	2
main:

		link	a6,#0

		jsr		Nothing(pc)
		jsr		Nothing(pc)
		moveq	#0,d0

		unlk	a6
		rts
