; A string operand: lea into an address register, its address into a data register, its bytes into a variable; equal strings share one constant
LONG x
WORD count
	a0 = "text"
	d0 = "text"
	a1 = "more"
	x = "text"
	count = "ab"
	a2 = "tab\there"
