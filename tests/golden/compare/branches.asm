; Every comparison operator branching to a label and opening a block, unsigned and with 's' signed: the condition to a label, its inverse into a block
		align	4
x		ds.b	2

labels:		nop
		cmp.l	d1,d0
		beq		there
		cmp.l	d1,d0
		bne		there
		tst.w	x(a5)
		bpl		there
		cmp.l	d1,d0
		bge		there
		cmp.l	d1,d0
		bcc		there
		cmp.l	d1,d0
		ble		there
		cmp.l	d1,d0
		bls		there
		cmp.l	d1,d0
		bgt		there
		cmp.l	d1,d0
		bhi		there
		tst.w	x(a5)
		bmi		there
		tst.w	x(a5)
		bmi		there
		cmp.l	d1,d0
		blt		there
		cmp.l	d1,d0
		bcs		there
blocks:		nop
		cmp.l	d1,d0
		bne		_l1
		nop
_l1
		cmp.l	d1,d0
		beq		_l2
		nop
_l2
		tst.w	x(a5)
		bmi		_l3
		nop
_l3
		cmp.l	d1,d0
		blt		_l4
		nop
_l4
		cmp.l	d1,d0
		bcs		_l5
		nop
_l5
		cmp.l	d1,d0
		bgt		_l6
		nop
_l6
		cmp.l	d1,d0
		bhi		_l7
		nop
_l7
		cmp.l	d1,d0
		ble		_l8
		nop
_l8
		cmp.l	d1,d0
		bls		_l9
		nop
_l9
		tst.w	x(a5)
		bpl		_l10
		nop
_l10
		tst.w	x(a5)
		bpl		_l11
		nop
_l11
		cmp.l	d1,d0
		bge		_l12
		nop
_l12
		cmp.l	d1,d0
		bcc		_l13
		nop
_l13
there:		rts
