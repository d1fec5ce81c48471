; Assignment to a data register: moveq for a quick long constant, move for the rest, character and '%' constants, '$' without '#' as an address
LONG buf
WORD count
	d0 = 5
	d1 = -200
	d0 = -128
	d2 = 128
	d3 = 0
	d0.w = 5
	d0.b = 0
	d4 = 'AB'
	d5 = %101
	d6 = #$ffffffff
	d0 = $ffff
	d0 = #$ffff
	d0 = count
	d1 = buf
	d1.w = buf
	d3 = d4
	d0 = a1
	d0 = (a0)+
	d7 = 9
	d0 = buf w
	d1 = buf b
