; A SAVER line's registers are pushed by movem behind the link and popped before the unlk; a function without SAVER writes neither
saveall() {
SAVER d3-d7/a2 ; kept for the caller
LONG keep

}
withbody() {
SAVER d2/a3
	moveq	#0,d2
}
plain() {
	nop
}
