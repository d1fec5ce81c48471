; A '#' name takes the value of a numeric equ line of an include file (decimal, negative, '$'); an expression, a name or EQU keeps the name
	include "defs.i"
LONG x
	d0 = #COUNT
	x = #COUNT
	d1 = #BIG
	d2 = #NEGV
	d3 = #HEXV
	d4 = #EXPR
	d5 = #NAMEQ
	d6 = #UPPER
	d0 = COUNT
