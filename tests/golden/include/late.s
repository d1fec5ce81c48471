* an include directive read after the first lookup joins the list behind the others
struct A
	x.w
endstruct
struct C
	x.l
endstruct
WORD a[A]
	include	"late.i"
WORD b[B] c[C]
main() {
}
