main() {
	moveq	#0,d0
}
g(a.w, b) {
	moveq	#1,d0
}
