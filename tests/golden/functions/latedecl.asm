; A declaration after the function body began is reported and declares nothing
		align	2
late:

ok		equ	-2
		link	a6,#-2

		move.w	#1,ok(a6)
		moveq	#2,d0

		unlk	a6
		rts
