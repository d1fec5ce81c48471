* a structure is found only in the head before the first function, from column 1
	struct	Indent
	x.w
	endstruct
main() {
}
struct Late
	x.w
endstruct
WORD a[Late]
WORD b[Indent] c[Gone]
WORD d[Gone]
