LONG x
WORD count
	a0 = "text"
	d0 = "text"
	a1 = "more"
	x = "text"
	count = "ab"
	a2 = "tab\there"
