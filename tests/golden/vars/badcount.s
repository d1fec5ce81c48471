WORD buf[$10]
LONG tab[Nosuch]
BYTE ok[3]
main() {
	moveq	#0,d0
}
