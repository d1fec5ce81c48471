; Thirty nested blocks each branch to a label of their own, and their braces close them innermost first
start:		nop
		cmp.l	d1,d0
		bne		_l1
		cmp.l	d2,d1
		bne		_l2
		cmp.l	d3,d2
		bne		_l3
		cmp.l	d4,d3
		bne		_l4
		cmp.l	d5,d4
		bne		_l5
		cmp.l	d6,d5
		bne		_l6
		cmp.l	d0,d6
		bne		_l7
		cmp.l	d1,d0
		bne		_l8
		cmp.l	d2,d1
		bne		_l9
		cmp.l	d3,d2
		bne		_l10
		cmp.l	d4,d3
		bne		_l11
		cmp.l	d5,d4
		bne		_l12
		cmp.l	d6,d5
		bne		_l13
		cmp.l	d0,d6
		bne		_l14
		cmp.l	d1,d0
		bne		_l15
		cmp.l	d2,d1
		bne		_l16
		cmp.l	d3,d2
		bne		_l17
		cmp.l	d4,d3
		bne		_l18
		cmp.l	d5,d4
		bne		_l19
		cmp.l	d6,d5
		bne		_l20
		cmp.l	d0,d6
		bne		_l21
		cmp.l	d1,d0
		bne		_l22
		cmp.l	d2,d1
		bne		_l23
		cmp.l	d3,d2
		bne		_l24
		cmp.l	d4,d3
		bne		_l25
		cmp.l	d5,d4
		bne		_l26
		cmp.l	d6,d5
		bne		_l27
		cmp.l	d0,d6
		bne		_l28
		cmp.l	d1,d0
		bne		_l29
		cmp.l	d2,d1
		bne		_l30
		nop
_l30
_l29
_l28
_l27
_l26
_l25
_l24
_l23
_l22
_l21
_l20
_l19
_l18
_l17
_l16
_l15
_l14
_l13
_l12
_l11
_l10
_l9
_l8
_l7
_l6
_l5
_l4
_l3
_l2
_l1
		rts
