; A head parameter without a size is reported, shown with the last instruction field, and its function still translates
main() {
	moveq	#0,d0
}
g(a.w, b) {
	moveq	#1,d0
}
