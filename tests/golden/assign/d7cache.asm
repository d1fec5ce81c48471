; The d7 constant cache serves the next equal long constant; a label, a plain instruction or a write to d7 ends it, comment and empty lines do not
		align	4
x		ds.b	4
y		ds.b	4
z		ds.b	4
w		ds.b	2
		moveq	#5,d7
		move.l	d7,x(a5)
		move.l	d7,y(a5)
		move.l	d7,z(a5)
again:
		moveq	#5,d7
		move.l	d7,x(a5)
		nop
		moveq	#5,d7
		move.l	d7,y(a5)
there:		moveq	#5,d7
		move.l	d7,z(a5)
		move.l	d7,x(a5)
; a comment line
		move.l	d7,y(a5)

		move.l	d7,z(a5)
		moveq	#7,d0
		move.w	#7,w(a5)
		moveq	#0,d7
		move.l	d7,x(a5)
		move.l	d7,y(a5)
		moveq	#9,d7
		moveq	#0,d7
		move.l	d7,z(a5)
		move.l	d7,x(a5)
		moveq	#-3,d7
		move.l	d7,x(a5)
		move.l	d7,y(a5)
