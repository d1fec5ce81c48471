; Refused adds and subtracts (memory to memory, sizes that do not fit, a branch word, d7, a label as destination) leave only label and indent
SIZE	EQU	4
LONG	x
WORD	y
BYTE	flags

start	x += y
	x += #SIZE
	y -= SIZE
bad	d0.b += a0
	a0.b += 1
	a0 += flags
	y += 70000
	flags -= 300
	d0 += 1 done
	d0 -= d1 {
	d0 ++ done
	d7 += 100
	d7 &= 15
	table += d0
	start += 1
	d0 += d1
done	rts
table	dc.w	1
