; Shifts by a constant in steps of at most 8 (an add for one bit), swap forms from 16 bits, 'a' for the arithmetic form, by a register, a memory word by one
SHIFT		EQU	3
		align	4
x		ds.b	4
y		ds.b	2

start:		add.l	d0,d0
		lsr.l	#1,d0
		asr.l	#1,d0
		lsl.l	#3,d0
		lsr.l	#3,d1
		lsl.l	#8,d0
		lsl.l	#8,d0
		add.l	d0,d0
		asr.l	#8,d0
		asr.l	#1,d0
		lsr.l	#8,d0
		lsr.l	#1,d0
		swap	d0
		ext.l	d0
		clr.w	d0
		swap	d0
		swap	d0
		clr.w	d0
		clr.w	d0
		swap	d0
		lsr.l	#4,d0
		swap	d0
		clr.w	d0
		lsl.l	#8,d0
		swap	d0
		clr.w	d0
		lsl.l	#8,d0
		lsl.l	#7,d0
regs:		lsl.l	d1,d0
		lsr.l	d1,d0
		asr.l	d1,d0
		asl.l	d1,d2
equate:		lsl.l	#SHIFT,d0
		asr.l	#SHIFT,d0
		lsl.w	#3,d0
memory:		lsl.w	y(a5)
		asr.w	y(a5)
		lsl.w	(a0)
		lsl.w	y(a5)		; one bit
		rts
