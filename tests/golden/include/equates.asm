* a '#' name takes the value of a plain numeric equate of the head
COUNT		equ	12
MINUS		equ	-5
MASK		equ	$ff
UPPER		EQU	12
BASE		equ	10
SUM		equ	BASE+2
CHAR		equ	'A'
		align	2
main:

		link	a6,#0

		moveq	#12,d0
		moveq	#-5,d1
		move.l	#$ff,d2
		move.l	#UPPER,d3
		move.l	#SUM,d4
		move.l	#CHAR,d5
		move.l	#NOWHERE,d6

		unlk	a6
		rts
