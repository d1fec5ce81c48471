; Equal strings share one constant across functions, each function writing after it the ones it added; quotes keep commas, parentheses and '.w'
one() {
	PutText("Hello\n")
	PutText("A\tB")
	d0 = "x"
	PutText("Hello\n")
}
two() {
	PutText("A\tB")
	PutText("two, (words)")
	a0 = "n4"
	d1 = "n5"
	PutText("n6.w")
	PutText("n7")
	PutText("n8")
	PutText("n9")
	PutText("n10")
}
three() {
	PutText("Hello\n")
}
