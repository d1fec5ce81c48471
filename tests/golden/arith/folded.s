; A '#' name of a numeric equ line of the head is folded into its value and takes the quick forms; an EQU line or an expression stays a name
SIZE	equ	4
BIG	equ	200
UPPER	EQU	4
SUM	equ	2+2
WORD	y
main() {
	y &= #SIZE
	d0 &= #SIZE
	d0 += #SIZE
	d0 += #BIG
	d0 << #SIZE
	d0 += #UPPER
	d0 << #SUM
	y |= #SUM
}
