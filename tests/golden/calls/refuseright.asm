; A call refused before its pushes writes nothing; on the right of a statement it leaves the label and indent
		align	4
v		ds.b	4
w		ds.b	4
gb		ds.b	1
		align	2
f:

a		equ	8
		link	a6,#0

		move.w	a(a6),d0

		unlk	a6
		rts
		align	2
main:

		link	a6,#0

lab:				moveq	#1,d1
				moveq	#2,d1
		moveq	#3,d1
				moveq	#4,d1
		trap	#15
		dc.w	41002	;GetLong
		move.l	d0,w(a5)
		back:				moveq	#5,d1
						done:

		unlk	a6
		rts
