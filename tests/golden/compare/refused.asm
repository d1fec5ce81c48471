		align	4
x		ds.b	2
y		ds.b	2
flags	ds.b	1

start:																																cmp.l	d1,d0
		beq		out
out:		rts
table		dc.w	1
