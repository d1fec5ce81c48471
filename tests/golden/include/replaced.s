* an include file the output would replace is refused before the output is written
	include	"first.i"
	include	"replaced.asm"
main() {
LONG v[P]
}
