; Refused assignments leave label and indent: sizes that do not fit, a bit number, bad '&' forms, a label or number as destination, no size at all
		align	4
x		ds.b	4
y		ds.b	4
w		ds.b	2
flags	ds.b	1
table		dc.w	1,2
start:
																												here:						move.l	d2,d1
		move.l	d3,d2
																		move.l	d5,d4
