; A SAVER line after the function body began is reported and saves nothing
late() {
	moveq	#1,d0
SAVER d3-d4
	moveq	#2,d0
}
