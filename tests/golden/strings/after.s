main() {
	PutText("in")
}
	PutText("out")
	PutText("in")
