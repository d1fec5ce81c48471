; System-call pushes by argument size: pea for a long constant or an '&' address, clr for a zero word, a repeated quick constant through d7, then addq or lea
		align	4
wv		ds.b	2
lv		ds.b	4
bv		ds.b	1
		align	2
main:

		link	a6,#0

		moveq	#5,d7
		move.w	d7,-(a7)
		move.w	d7,-(a7)
		trap	#15
		dc.w	40980	;MoveTo
		addq.w	#4,a7
		move.w	#7,-(a7)
		clr.w	-(a7)
		trap	#15
		dc.w	40980	;MoveTo
		addq.w	#4,a7
		pea		0.w
		trap	#15
		dc.w	40991	;FreeBlock
		addq.w	#4,a7
		pea		1000.w
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7
		pea		40000
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7
		pea		-200.w
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7
		pea		$fffff000.w
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7
		move.b	#3,-(a7)
		move.b	#2,-(a7)
		move.b	#1,-(a7)
		trap	#15
		dc.w	40981	;SetColor
		addq.w	#6,a7
		pea		5.w
		pea		4.w
		pea		3.w
		pea		2.w
		pea		1.w
		trap	#15
		dc.w	41030	;SumFive
		lea		20(a7),a7
		move.l	lv(a5),-(a7)
		move.w	#9,-(a7)
		move.w	wv(a5),-(a7)
		trap	#15
		dc.w	40982	;SetPixel
		addq.w	#8,a7
		move.w	wv(a5),-(a7)
		move.l	a0,-(a7)
		move.l	lv(a5),-(a7)
		trap	#15
		dc.w	40974	;FillArea
		lea		10(a7),a7
		move.b	bv(a5),-(a7)
		trap	#15
		dc.w	41010	;PutChar
		addq.w	#2,a7
		pea		lv(a5)
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7
		move.w	0(a0,d1.w),-(a7)
		move.w	d1,-(a7)
		trap	#15
		dc.w	40980	;MoveTo
		addq.w	#4,a7
here:
		trap	#15
		dc.w	40961	;BeepOnce
		moveq	#7,d7
		move.l	d7,-(a7)
		pea		-1.w
		move.l	d7,-(a7)
		move.l	d7,-(a7)
		move.l	d7,-(a7)
		trap	#15
		dc.w	41030	;SumFive
		lea		20(a7),a7
		pea		32767.w
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7
		pea		32768
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7

		unlk	a6
		rts
