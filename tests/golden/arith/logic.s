; And, or and eor: a quick constant through d7 into a long operand, andi/ori/eori for other constants and sizes, register and memory forms, equates
SIZE	EQU	4
MASK	equ	$F0+$0F
LONG	x
WORD	y
BYTE	flags

start	d0 &= 15
	d0 &= #$ff00
	d0 |= 15
	d0 ^= 15
	x &= 100
	d0 |= 200
	y |= 3
	flags ^= 1
regs	d1 ^= d2
	y |= d2
	x &= d0
	d0 &= x
	d0 |= y
	x ^= d1
	(a0) &= d1
equates	y &= #SIZE
	d0 |= #SIZE
	flags ^= #MASK
	d0 ^= #MASK
	x &= #MASK
	rts
