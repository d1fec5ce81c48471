; A zero test of a narrower variable keeps what d7 holds
		align	4
x		ds.b	4
w		ds.b	2
		align	2
main:

		link	a6,#0

		move.l	x(a5),d7
		bmi		m
		tst.w	w(a5)
		beq		m
		move.l	d7,d1
m:		move.l	x(a5),d2

		unlk	a6
		rts
