; Refused logic statements (memory to memory, eor from memory, an address register source, a branch word) leave only label and indent
		align	4
x		ds.b	4
y		ds.b	2

start:										or.l	d1,d0
done:		rts
