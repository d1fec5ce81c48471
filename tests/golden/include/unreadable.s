* an include file that cannot be read hides the ones behind it; the run goes on
	include	"first.i"
	include	"missing.i"
	include	"after.i"
WORD a[A]
main() {
	d0 = #ONE
	d1 = #N
}
