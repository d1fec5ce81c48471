main() {
	d0 = d1 {
	nop
}
