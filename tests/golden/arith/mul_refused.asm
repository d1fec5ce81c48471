; Refused multiplies and divides: a constant beyond 16 bits, a byte operand, an address register, memory or d7 as destination, a branch word
		align	4
x		ds.b	4
y		ds.b	2
flags	ds.b	1

start:																								lsl.l	#2,d0
done:		rts
