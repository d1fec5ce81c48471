; A head met inside an open function, and a function still open at the end of the text, are brace mismatches; neither open function gets its end
		align	2
first:

		link	a6,#0

		moveq	#1,d0
		align	2
second:

		link	a6,#0

		moveq	#2,d0

		unlk	a6
		rts
		align	2
third:

		link	a6,#0

		moveq	#3,d0
