; A '#' name takes the value of a numeric equ line of an include file (decimal, negative, '$'); an expression, a name or EQU keeps the name
		include	"defs.i"
		align	4
x		ds.b	4
		moveq	#12,d0
		moveq	#12,d7
		move.l	d7,x(a5)
		move.l	#1000,d1
		moveq	#-5,d2
		moveq	#$1F,d3
		move.l	#EXPR,d4
		move.l	#NAMEQ,d5
		move.l	#UPPER,d6
		move.l	COUNT(pc),d0
