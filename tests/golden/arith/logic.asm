; And, or and eor: a quick constant through d7 into a long operand, andi/ori/eori for other constants and sizes, register and memory forms, equates
SIZE		EQU	4
MASK		equ	$F0+$0F
		align	4
x		ds.b	4
y		ds.b	2
flags	ds.b	1

start:		moveq	#15,d7
		and.l	d7,d0
		andi.l	#$ff00,d0
		or.l	d7,d0
		eor.l	d7,d0
		moveq	#100,d7
		and.l	d7,x(a5)
		ori.l	#200,d0
		ori.w	#3,y(a5)
		eori.b	#1,flags(a5)
regs:		eor.l	d2,d1
		or.w	d2,y(a5)
		and.l	d0,x(a5)
		and.l	x(a5),d0
		or.w	y(a5),d0
		eor.l	d1,x(a5)
		and.l	d1,(a0)
equates:	andi.w	#SIZE,y(a5)
		ori.l	#SIZE,d0
		eori.b	#MASK,flags(a5)
		eori.l	#MASK,d0
		andi.l	#MASK,x(a5)
		rts
