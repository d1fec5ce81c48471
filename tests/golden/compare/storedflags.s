; A zero test leans on a stored result's flags only while no compare came between; after a narrow store the variable itself is compared
LONG x
lp:
	x = GetLong()
	d0 = 5 lp
	d0 = 0 lp
	x.w = GetLong()
	x = 7 lp
