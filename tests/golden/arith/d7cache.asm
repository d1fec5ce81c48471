; What d7 holds (a variable loaded by a zero test, a moveq constant) serves later statements until a store to it, a multiply through d7, a write to d7 or an instruction
		align	4
total	ds.b	4

start:		move.l	total(a5),d7
		beq		q
		add.l	d7,d0
		add.l	d0,total(a5)
		add.l	total(a5),d1
con:		moveq	#50,d7
		add.l	d7,d0
		lsl.l	#2,d1
		add.l	d7,d0
		move.l	d1,d7
		add.l	d1,d1
		add.l	d7,d1
		moveq	#50,d7
		add.l	d7,d0
		lsl.l	#3,d0
		sub.l	d7,d0
		addi.l	#200,d7
		moveq	#50,d7
		add.l	d7,d0
		nop
		moveq	#50,d7
		add.l	d7,d0
q:		rts
