; A declaration after the function body began is reported and declares nothing
late() {
WORD ok
	ok = 1
WORD tardy
	moveq	#2,d0
}
