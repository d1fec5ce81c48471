; A block still open when its function ends is reported at the end of the text; its label is never written, the function's end is
main() {
	d0 = d1 {
	nop
}
