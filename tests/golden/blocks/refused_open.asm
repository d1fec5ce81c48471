		align	4
x		ds.b	2
y		ds.b	2
start:				nop
		rts
