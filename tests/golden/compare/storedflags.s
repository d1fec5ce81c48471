LONG x
lp:
	x = GetLong()
	d0 = 5 lp
	d0 = 0 lp
	x.w = GetLong()
	x = 7 lp
