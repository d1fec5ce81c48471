		align	2
main:

		link	a6,#0

		cmp.l	d1,d0
		bne		_l1
		nop

		unlk	a6
		rts
