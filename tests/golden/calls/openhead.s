; A head or call whose list is left open ends before the next column-1 line and is refused; the lines after it translate
f(a.w b.w
g(c.w) {
}
main() {
	g(d0)
	MoveTo(1,
lab	rts
}
