; A '#' name of a numeric equ line of the head is folded into its value and takes the quick forms; an EQU line or an expression stays a name
SIZE		equ	4
BIG		equ	200
UPPER		EQU	4
SUM		equ	2+2
		align	4
y		ds.b	2
		align	2
main:

		link	a6,#0

		andi.w	#4,y(a5)
		moveq	#4,d7
		and.l	d7,d0
		addq.l	#4,d0
		addi.l	#200,d0
		lsl.l	#4,d0
		add.l	#UPPER,d0
		lsl.l	#SUM,d0
		ori.w	#SUM,y(a5)

		unlk	a6
		rts
