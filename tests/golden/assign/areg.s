; Assignment to an address register: sub.l for zero, lea for a constant or an address, movea.l or movea.w for registers, variables and memory
LONG buf
WORD count
table	dc.w	1,2
	a0 = 0
	a0 = 1000
	a0 = 32767
	a0 = 32768
	a0 = -5
	a0 = buf
	a0 = count
	a1 = &table
	a0 = $1000
	a0 = #5
	a0 = #$10
	a0 = d1
	a0 = table
	a0 = $80000000
	sp = 0
	a7 = 1
	a2 = a3
