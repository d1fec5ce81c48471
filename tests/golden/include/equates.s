* a '#' name takes the value of a plain numeric equate of the head
COUNT	equ	12
MINUS	equ	-5
MASK	equ	$ff
UPPER	EQU	12
BASE	equ	10
SUM	equ	BASE+2
CHAR	equ	'A'
main() {
	d0 = #COUNT
	d1 = #MINUS
	d2 = #MASK
	d3 = #UPPER
	d4 = #SUM
	d5 = #CHAR
	d6 = #NOWHERE
}
