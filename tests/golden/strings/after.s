; Strings after the last function get new numbers and are written at the end of the text; one already written by a function is used again
main() {
	PutText("in")
}
	PutText("out")
	PutText("in")
