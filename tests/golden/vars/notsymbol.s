; A declared name that no symbol can bear reserves nothing
WORD e[ 6 ] f
main() {
WORD g[ 2 ] h
	moveq	#0,d0
}
