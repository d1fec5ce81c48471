; Shifts by a constant in steps of at most 8 (an add for one bit), swap forms from 16 bits, 'a' for the arithmetic form, by a register, a memory word by one
SHIFT	EQU	3
LONG	x
WORD	y

start	d0 << 1
	d0 >> 1
	d0 >> 1 a
	d0 << 3
	d1 >> 3
	d0 << 8
	d0 << 9 a
	d0 >> 9 a
	d0 >> 9
	d0 >> 16 a
	d0 >> 16
	d0 << 16
	d0 >> 20
	d0 << 24
	d0 << 31
regs	d0 << d1
	d0 >> d1
	d0 >> d1 a
	d2 << d1 a
equate	d0 << #SHIFT
	d0 >> #SHIFT a
	d0.w << 3
memory	y << 1
	y >> 1 a
	(a0) << 1
	y << 1 ; one bit
	rts
