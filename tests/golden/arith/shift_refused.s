; Refused shifts: a count outside 1 to 31, memory shifted by more than one, by a register or not as a word, an address register, a branch word
LONG	x
WORD	y

start	d0 << 0
	d0 << 32
	d0 >> -1
	y << 2
	x << 1
	y.b << 1
	y >> 1 l
	a0 << 1
	x << d1
	d0 >> 1 done
	d0 << 2
done	rts
