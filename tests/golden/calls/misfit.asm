; A call whose argument cannot be pushed at its size writes nothing; one that can is pushed
		align	4
gb0		ds.b	1
		ds.b	1
gb1		ds.b	1
		ds.b	1
gw		ds.b	2
		align	2
fn0:

b		equ	8
w		equ	10
		link	a6,#0

		move.w	w(a6),d0

		unlk	a6
		rts
		align	2
main:

		link	a6,#0

		move.b	#255,-(a7)
		trap	#15
		dc.w	41014	;PutByte
		addq.w	#2,a7
		move.b	#-128,-(a7)
		trap	#15
		dc.w	41014	;PutByte
		addq.w	#2,a7
		clr.w	-(a7)
		move.w	#-32768,-(a7)
		move.w	#65535,-(a7)
		trap	#15
		dc.w	41017	;Add3
		addq.w	#6,a7
		pea		0.w
		move.b	gb1(a5),-(a7)
		move.b	gb1(a5),-(a7)
		trap	#15
		dc.w	41016	;PutMix
		addq.w	#8,a7
		move.b	$400,-(a7)
		trap	#15
		dc.w	41014	;PutByte
		addq.w	#2,a7
		move.w	#2,-(a7)
		move.w	#1,-(a7)
		move.w	$12345,-(a7)
		trap	#15
		dc.w	41017	;Add3
		addq.w	#6,a7
		pea		gb1(a5)
		trap	#15
		dc.w	41012	;PutNum
		addq.w	#4,a7
		trap	#15
		dc.w	41003	;GetWord
		move.b	d0,gb0(a5)
		trap	#15
		dc.w	41003	;GetWord
		move.w	d0,gw(a5)
		ext.l	d0
		move.l	d0,-(a7)
		trap	#15
		dc.w	41012	;PutNum
		addq.w	#4,a7

		unlk	a6
		rts
