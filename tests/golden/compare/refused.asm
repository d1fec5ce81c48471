; Refused comparisons leave only label and indent: bad bit numbers, no size, memory to memory, an unknown or extra branch word, a label operand, d7
		align	4
x		ds.b	2
y		ds.b	2
flags	ds.b	1

start:																																cmp.l	d1,d0
		beq		out
out:		rts
table		dc.w	1
