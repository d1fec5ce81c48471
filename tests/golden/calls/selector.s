; A function with a selector pushes the selector code last, after the source's arguments, and the code counts as no argument
LONG buf
main() {
	SelectBank()
	SelectMode(5)
	SelectPage(buf)
}
