struct P
	x.w
endstruct
