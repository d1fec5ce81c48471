; Nested blocks of register comparisons and zero tests: the inverse branch into each block's own label, the labels written innermost first
		align	4
y		ds.b	2

start:		cmp.l	d1,d0
		bne		_l1
		addq.l	#1,d0
		tst.w	y(a5)
		bne		_l2
		addq.w	#1,y(a5)
_l2
		cmp.l	d2,d1
		bls		_l3
		subq.l	#1,d1
		tst.l	d0
		bne		_l4
		nop
_l4
_l3
_l1
		cmp.l	d1,d0
		beq		_l5
		nop
_l5
		rts
