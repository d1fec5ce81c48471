; Calls of the source's own functions: pushes by the head's sizes, jsr through pc, the stack cleaned, a word result widened for a long store
LONG total
twice(v.w) {
	d0 = v
	add.w	d0,d0
}
main() {
LONG sum
	total = twice(3)
	sum = twice(total)
	noargs()
}
noargs() {
}
