; Else parts: a bra over the else part unless the first part ends in a jump, and then no end label; any lower-case 'e' behind a '}' makes an else line
start:		cmp.l	d1,d0
		bne		_l1
		addq.l	#1,d1
		bra	_l2
_l1
		subq.l	#1,d1
_l2
		cmp.l	d1,d0
		bls		_l3
		rts
_l3
		addq.l	#1,d0
		cmp.l	d1,d0
		bcc		_l5
		nop
		bra	_l6
_l5
		nop
_l6
		cmp.l	d2,d0
		bne		_l7
		bra	start
_l7
		nop
		rts
