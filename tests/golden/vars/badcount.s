; An array count that is no decimal number or known structure is reported: '$10' and an unknown type reserve nothing, '12x' counts its leading 12
WORD buf[$10]
LONG tab[Nosuch]
WORD w12[12x]
BYTE ok[3]
main() {
	moveq	#0,d0
}
