; Refused multiplies and divides: a constant beyond 16 bits, a byte operand, an address register, memory or d7 as destination, a branch word
LONG	x
WORD	y
BYTE	flags

start	d0 *= 65537
	d0 *= 70000
	d0 *= -40000
	d0 *= flags
	d0 /= flags
	d0 /= flags s
	a0 *= 3
	x *= 2
	d7 *= 5
	d0 *= 3 done
	d0 /= 10 {
	d0 *= 4
done	rts
