* an include file that cannot be read hides the ones behind it; the run goes on
		include	"first.i"
		include	"missing.i"
		include	"after.i"
		align	4
a		ds.b	4
		align	2
main:

		link	a6,#0

		moveq	#1,d0
		move.l	#N,d1

		unlk	a6
		rts
