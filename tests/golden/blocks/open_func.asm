; A block still open when its function ends is reported at the end of the text; its label is never written, the function's end is
		align	2
main:

		link	a6,#0

		cmp.l	d1,d0
		bne		_l1
		nop

		unlk	a6
		rts
