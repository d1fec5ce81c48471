; A trailing comment lands behind the last instruction its statement writes, its text kept as written
		align	4
x		ds.b	4
y		ds.b	4
		moveq	#5,d0		; note
		moveq	#5,d7
		move.l	d7,x(a5)		; two lines
		pea		y(a5)
		move.l	(a7)+,x(a5)		; address
		sub.l	a0,a0		; clear
		lea		1000.w,a0		; short
		move.l	d7,y(a5)		; cached
		move.l	d2,d1		;  spaced	out  
		move.l	d4,d3		;
