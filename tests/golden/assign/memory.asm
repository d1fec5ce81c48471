; Assignment to memory and the stack: clr for zero, a quick long through d7, pea for a pushed long constant and for an '&' address, narrow stores by suffix
		align	4
x		ds.b	4
y		ds.b	4
count	ds.b	2
flags	ds.b	1
table		dc.w	1,2
		clr.w	count(a5)
		moveq	#0,d7
		move.l	d7,x(a5)
		clr.b	flags(a5)
		clr.b	(a0)
		clr.b	(a0)+
		clr.b	-(sp)
		clr.l	-(sp)
		move.w	#5,-(sp)
		pea		5
		pea		1000
		pea		-1
		move.l	d0,-(sp)
		move.l	x(a5),-(sp)
		move.l	d1,(a0)
		move.l	d2,8(a0)
		move.l	d0,$400
		move.l	#1000,x(a5)
		moveq	#-1,d7
		move.l	d7,x(a5)
		move.w	#300,count(a5)
		move.w	#-32768,count(a5)
		move.w	#65535,count(a5)
		move.b	#255,flags(a5)
		move.b	#-128,flags(a5)
		move.w	count(a5),6(a5)
		move.b	d0,7(a5)
		move.w	6(a5),count(a5)
		pea		y(a5)
		move.l	(a7)+,x(a5)
		pea		table(pc)
		move.l	(a7)+,x(a5)
		pea		count(a5)
		move.l	(a7)+,x(a5)
		pea		y(a5)
		move.l	(a7)+,(a0)
		pea		y(a5)
		move.l	(a7)+,d0
		move.w	#5,6(a5)
		clr.b	7(a5)
		move.l	8(a0),d0
		move.l	$10(a0),d1
		move.l	-4(a1),d2
		move.w	(a1),(a0)
		move.l	table(pc),x(a5)
