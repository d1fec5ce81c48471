; A zero test of a narrower variable keeps what d7 holds
LONG x
WORD w
main() {
	x < 0 m
	w = 0 m
	d1 = x
m	d2 = x
}
