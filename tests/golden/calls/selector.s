LONG buf
main() {
	SelectBank()
	SelectMode(5)
	SelectPage(buf)
}
