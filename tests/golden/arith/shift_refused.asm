		align	4
x		ds.b	4
y		ds.b	2

start:														lsl.l	#2,d0
done:		rts
