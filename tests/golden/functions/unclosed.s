; A head met inside an open function, and a function still open at the end of the text, are brace mismatches; neither open function gets its end
first() {
	moveq	#1,d0
second() {
	moveq	#2,d0
}
third() {
	moveq	#3,d0
