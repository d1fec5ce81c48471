first() {
WORD i
WORD cnt
	i = 1
}
second() {
WORD i
	i = 2
}
third() {
LONG j
LONG i
	i = d0
	i.b = d1
}
fourth() {
	d0 = cnt
}
