		align	2
main:

		link	a6,#0

		jsr		Nothing(pc)
		jsr		Nothing(pc)
		moveq	#0,d0

		unlk	a6
		rts
