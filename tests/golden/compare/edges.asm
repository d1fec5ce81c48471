; Comparison edges: no branch word, several words, bit tests, '<= 0' and '> 0' as cmpi, the d7 variable cache, the cmpa and cmpi forms
SIZE		EQU	4
		align	4
x		ds.b	2
total	ds.b	4
flags	ds.b	1

start:		moveq	#5,d0
		moveq	#5,d7
		cmp.l	d7,d0
		cmp.l	d1,d0
		bgt		more
		cmp.l	d1,d0
		bgt		more
		cmp.w	d1,d0
		beq		same
		cmp.l	d1,d0
		cmp.l	d1,d0
		beq		more
words:		tst.w	x(a5)
		beq		q
		move.l	total(a5),d7
		beq		q
		move.l	d7,d1
		move.l	d7,d2
		move.l	total(a5),d3
bits:		btst.l	#3,d0
		beq		set
		btst.l	#3,d0
		beq		set
		btst.l	#3,d0
		bne		set
		btst.l	#3,d0
		bne		set
		btst.l	#31,d0
		bne		set
		btst.b	#0,flags(a5)
		beq		set
		btst.l	d1,d0
		bne		set
		btst.b	d1,flags(a5)
		bne		set
zero:		cmpi.w	#0,x(a5)
		bls		neg
		cmpi.w	#0,x(a5)
		ble		neg
		cmpi.l	#0,total(a5)
		bls		neg
		tst.w	x(a5)
		bpl		neg
		cmpi.l	#0,total(a5)
		bhi		neg
forms:		cmp.w	x(a5),d0
		beq		same
		moveq	#5,d7
		cmpa.l	d7,a0
		beq		five
		cmpa.l	#1000,a0
		beq		big
		cmpa.w	x(a5),a0
		beq		same
		cmpi.l	#200,d0
		beq		big
		cmpi.l	#5,total(a5)
		beq		big
		cmpi.l	#SIZE,d0
		beq		big
		cmpi.w	#SIZE,x(a5)
		bne		big
		cmpi.b	#5,d0
		beq		big
		cmp.l	a0,d0
		beq		same
q:		nop
more:		nop
same:		nop
set:		nop
neg:		nop
five:		nop
big:		rts
