; An argument list still open at the end of the text is refused on its last line, followed by the brace mismatch of its open function
		align	2
main:

		link	a6,#0

