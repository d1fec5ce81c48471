; Refused adds and subtracts (memory to memory, sizes that do not fit, a branch word, d7, a label as destination) leave only label and indent
SIZE		EQU	4
		align	4
x		ds.b	4
y		ds.b	2
flags	ds.b	1

start:						bad:																										add.l	d1,d0
done:		rts
table		dc.w	1
