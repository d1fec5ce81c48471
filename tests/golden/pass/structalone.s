struct
P

	x.w
endstruct
	d0 = 12x
