; A trailing comment lands behind the last instruction its statement writes, its text kept as written
LONG x y
	d0 = 5 ; note
	x = 5	; two lines
	x = &y ; address
	a0 = 0 ; clear
	a0 = 1000 ; short
	y = 5		; cached
	d1 = d2 ;  spaced	out  
	d3 = d4 ;
