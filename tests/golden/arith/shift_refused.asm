; Refused shifts: a count outside 1 to 31, memory shifted by more than one, by a register or not as a word, an address register, a branch word
		align	4
x		ds.b	4
y		ds.b	2

start:														lsl.l	#2,d0
done:		rts
