; A reused local name takes its _X name with its own size and offset, narrow access included; another function's local is not visible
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
