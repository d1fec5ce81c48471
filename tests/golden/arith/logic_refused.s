LONG	x
WORD	y

start	x &= y
	d0 ^= x
	x |= a0
	d0 &= d1 done
	d0 |= d1
done	rts
