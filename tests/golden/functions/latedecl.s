late() {
WORD ok
	ok = 1
WORD tardy
	moveq	#2,d0
}
