; Comparison edges: no branch word, several words, bit tests, '<= 0' and '> 0' as cmpi, the d7 variable cache, the cmpa and cmpi forms
SIZE	EQU	4
WORD	x
LONG	total
BYTE	flags

start	d0 = 5
	d0 != 5
	d0 > d1 s more
	d0 > d1 more s
	d0 = d1 same w
	d0 > d1 s
	d0 = d1 more same
words	x = 0 q
	total = 0 q
	d1 = total
	d2 = total
	d3 = total
bits	d0:3 = 0 set
	d0:3 != 1 set
	d0:3 != 0 set
	d0:3 = 1 set
	d0:31 = 1 set
	flags:0 = 0 set
	d0:d1 = 1 set
	flags:d1 = 1 set
zero	x <= 0 neg
	x <= 0 neg s
	total <= 0 neg
	x >= 0 neg s
	total > 0 neg
forms	d0 = x same
	a0 = 5 five
	a0 = 1000 big
	a0 = x same
	d0 = 200 big
	total = 5 big
	d0 = #SIZE big
	x != #SIZE big
	d0.b = 5 big
	d0 = a0 same
q	nop
more	nop
same	nop
set	nop
neg	nop
five	nop
big	rts
