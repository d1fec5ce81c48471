* a field size past the limit never wraps to a small or negative size: no room
struct Wraps
	x.18446744073709551620
endstruct
struct Negative
	x.18446744071709551620
endstruct
struct Limit
	x.2147483647
endstruct
struct Sum
	a.2147483647
	b.2147483647
endstruct
struct Fits
	x.10
endstruct
LONG g[Wraps] h[Negative]
BYTE k[Fits]
main() {
LONG v[Negative]
WORD w[Limit] x[Sum]
BYTE y[Fits]
}
