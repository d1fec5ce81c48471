f(a.w b.w
g(c.w) {
}
main() {
	g(d0)
	MoveTo(1,
lab	rts
}
