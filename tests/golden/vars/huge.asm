		align	4
x		ds.b	0
y		ds.b	4
z		ds.b	6
