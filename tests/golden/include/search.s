* each include file is read from the first place the search looks at
	include	"a.i"
	include	"b.i"
	include	"c.i"
	include	"d.i"
BYTE1 a[A] b[B] c[C] d[D]
main() {
	d0 = #TWO
}
