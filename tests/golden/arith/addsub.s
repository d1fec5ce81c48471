; Add and subtract: addq/subq up to 8, lea within a word for an address register, a quick constant through d7, else addi or adda
SIZE	EQU	4
LONG	x
WORD	y
BYTE	flags

start	d0 ++
	d0 --
	a0 ++
	a0 --
	y ++
	flags --
	x -= 3
	y -= 3
	d0 += 8
	a0 += 8
	a0 += 9
	a0 += 100
	a0 -= 100
	a0 -= 32768
	a0 += 32767
	a0 += 32768
	a0 += -5
	a0 -= -5
	a0 += 40000
	a0 -= 40000
	a0 += d1
	a0 -= x
	a0 -= y
quick	d0 += 100
	d0 += 200
	d0 -= 100
	x += 100
	y += 100
zero	d0 += 0
	d0 += 0
	d1 -= 0
regs	d0 += d1
	d0 -= d1
	x += d1
	y -= d2
	d0 += y
	d0 += x
	d0 -= flags
	d0 += #SIZE
	a0 += #SIZE
	d0.w += 1 ; with a size
	rts
