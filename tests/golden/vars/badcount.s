WORD buf[$10]
LONG tab[Nosuch]
WORD w12[12x]
BYTE ok[3]
main() {
	moveq	#0,d0
}
