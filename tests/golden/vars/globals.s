; Globals before and after functions fill one a5 area: padding to even, BYTE1 unpadded, a trailing comment, an empty BYTE line, narrow access by offset
WORD a b[10]
BYTE c
LONG d
start() {
WORD t
	t = a
}
BYTE1 g
WORD h
BYTE u3 v3 abc
BYTE1 p1 p2 p3
LONG quad ; the rest is a comment
BYTE
last() {
	d.b = d0
	h.b = d1
	quad.w = d2
}
