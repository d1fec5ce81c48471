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
