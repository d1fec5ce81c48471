; Refused assignments leave label and indent: sizes that do not fit, a bit number, bad '&' forms, a label or number as destination, no size at all
LONG x y
WORD w
BYTE flags
table	dc.w	1,2
start
	x.b = 300
	x.b = -129
	w = 70000
	w = -32769
	a0.b = d0
	d0.b = a0
	flags:3 = 0
	w = &y
	x.w = &y
	table = d0
	start = d0
	8(pc) = d0
	5 = d0
	d0 = 5 zzz
here	x.b = 300 ; gone
	12x = d0
	d0 = 12x
	d1 = d2
12x = d0
	d2 = d3
	d0 = &&x
	a0 = &&x
	d0 = &12(a0)
	&-(sp) = d0
	x = #&12(a0)
	d3 = &$10(a0)
	(a0) = (a1)
	-(sp) = (a0)+
	d4 = d5
