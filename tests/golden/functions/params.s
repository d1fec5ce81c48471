; Parameters from 8(a6) up by their sizes; a name an earlier function used gets _X and a number; narrow access reads the low part above a6
draw(x.w, y.w, c.b)  ; x, y and a colour
{
	x = y
	c = d0
}
plot(c.b, n.w) {
	c = n
}
f(a.l, b.b, c.w) {
	a = d0
	b = d1
	c = d2
	a.b = d3
}
g(x.w, x.w) {
	x = d0
}
main() {
	draw(1, 2, 3)
	f(100000, 5, 6)
	g(7, 8)
	plot(4, 9)
}
