; Block labels count on across functions, and blocks nest inside function bodies, a frame word tested and changed in one
		align	2
first:

		link	a6,#0

		cmp.l	d1,d0
		bne		_l1
		nop
_l1
		cmp.l	d2,d0
		bne		_l2
		cmp.l	d2,d1
		bne		_l3
		nop
_l3
_l2
		cmp.l	d3,d0
		bne		_l4
		nop
_l4

		unlk	a6
		rts
		align	2
second:

count	equ	-2
		link	a6,#-2

		cmp.l	d4,d0
		bne		_l5
		nop
_l5
		cmp.l	d5,d0
		bne		_l6
		nop
_l6
		tst.w	count(a6)
		bne		_l7
		addq.w	#1,count(a6)
_l7
		or.w	d2,count(a6)

		unlk	a6
		rts
