; What d7 holds (a variable loaded by a zero test, a moveq constant) serves later statements until a store to it, a multiply through d7, a write to d7 or an instruction
LONG	total

start	total = 0 q
	d0 += total
	total += d0
	d1 += total
con	d0 += 50
	d1 *= 4
	d0 += 50
	d1 *= 3
	d0 += 50
	d0 << 3
	d0 -= 50
	d7 += 200
	d0 += 50
	nop
	d0 += 50
q	rts
