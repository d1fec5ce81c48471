; Add and subtract: addq/subq up to 8, lea within a word for an address register, a quick constant through d7, else addi or adda
SIZE		EQU	4
		align	4
x		ds.b	4
y		ds.b	2
flags	ds.b	1

start:		addq.l	#1,d0
		subq.l	#1,d0
		addq.w	#1,a0
		subq.w	#1,a0
		addq.w	#1,y(a5)
		subq.b	#1,flags(a5)
		subq.l	#3,x(a5)
		subq.w	#3,y(a5)
		addq.l	#8,d0
		addq.w	#8,a0
		lea	9(a0),a0
		lea	100(a0),a0
		lea	-100(a0),a0
		lea	-32768(a0),a0
		lea	32767(a0),a0
		adda.l	#32768,a0
		lea	-5(a0),a0
		lea	5(a0),a0
		adda.l	#40000,a0
		suba.l	#40000,a0
		adda.l	d1,a0
		suba.l	x(a5),a0
		suba.w	y(a5),a0
quick:		moveq	#100,d7
		add.l	d7,d0
		addi.l	#200,d0
		sub.l	d7,d0
		add.l	d7,x(a5)
		addi.w	#100,y(a5)
zero:		moveq	#0,d7
		add.l	d7,d0
		add.l	d7,d0
		sub.l	d7,d1
regs:		add.l	d1,d0
		sub.l	d1,d0
		add.l	d1,x(a5)
		sub.w	d2,y(a5)
		add.w	y(a5),d0
		add.l	x(a5),d0
		sub.b	flags(a5),d0
		add.l	#SIZE,d0
		adda.l	#SIZE,a0
		addq.w	#1,d0		; with a size
		rts
