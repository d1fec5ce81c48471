; A statement refused on the last line leaves its indent, and the output still ends with a line end
	d0 = 5
	d0 = 12x
