; Frame layout: locals at negative offsets, even or aligned by the keyword's digit (0 like 1), an equ line each, the link rounded up to even
main() {
WORD x
BYTE c
LONG total
BYTE1 f
	x = 1
	c = d0
	total = d1
	f = d2
}
noloc() {
	moveq	#1,d0
}
six() {
WORD px py pz
	px = py
}
packed() {
BYTE1 k1 k2 k3
LONG4 k4
BYTE0 k5
WORD0 k6
	k4 = d0
}
