; Parameters and arguments have no count limit
		align	2
h:

p1		equ	8
p2		equ	10
p3		equ	12
p4		equ	14
p5		equ	16
p6		equ	18
p7		equ	20
p8		equ	22
p9		equ	24
p10		equ	26
p11		equ	28
p12		equ	30
p13		equ	32
p14		equ	34
p15		equ	36
p16		equ	38
		link	a6,#0

		move.w	p16(a6),d0
		add.w	p1(a6),d0

		unlk	a6
		rts
		align	2
main:

		link	a6,#0

		move.w	#16,-(a7)
		move.w	#15,-(a7)
		move.w	#14,-(a7)
		move.w	#13,-(a7)
		move.w	#12,-(a7)
		move.w	#11,-(a7)
		move.w	#10,-(a7)
		move.w	#9,-(a7)
		move.w	#8,-(a7)
		move.w	#7,-(a7)
		move.w	#6,-(a7)
		move.w	#5,-(a7)
		move.w	#4,-(a7)
		move.w	#3,-(a7)
		move.w	#2,-(a7)
		move.w	#1,-(a7)
		jsr		h(pc)
		lea		32(a7),a7
		move.w	#16,-(a7)
		move.w	#15,-(a7)
		move.w	#14,-(a7)
		move.w	#13,-(a7)
		move.w	#12,-(a7)
		move.w	#11,-(a7)
		move.w	#10,-(a7)
		move.w	#9,-(a7)
		move.w	#8,-(a7)
		move.w	#7,-(a7)
		move.w	#6,-(a7)
		move.w	#5,-(a7)
		move.w	#4,-(a7)
		move.w	#3,-(a7)
		move.w	#2,-(a7)
		move.w	#1,-(a7)
		jsr		h(pc)
		lea		32(a7),a7
		ext.l	d0
		move.l	d0,d1

		unlk	a6
		rts
