; A bit number on a call argument refuses the call: nothing is pushed or called
		align	4
x		ds.b	2
		align	2
f:

		link	a6,#0

		rts

		unlk	a6
		rts
