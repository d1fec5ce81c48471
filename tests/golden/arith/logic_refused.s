; Refused logic statements (memory to memory, eor from memory, an address register source, a branch word) leave only label and indent
LONG	x
WORD	y

start	x &= y
	d0 ^= x
	x |= a0
	d0 &= d1 done
	d0 |= d1
done	rts
