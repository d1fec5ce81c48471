; Multiply by a constant as shifts and adds through d7 where that is short, else mulu or muls ('s'); times one writes no instruction; divide as divu or divs
		align	4
x		ds.b	4
y		ds.b	2

start:		add.l	d0,d0
		move.l	d0,d7
		add.l	d0,d0
		add.l	d7,d0
		move.l	d0,d7
		lsl.l	#2,d0
		add.l	d7,d0
		move.l	d0,d7
		lsl.l	#2,d0
		add.l	d7,d0
		add.l	d7,d0
		move.l	d0,d7
		lsl.l	#3,d0
		sub.l	d7,d0
		move.l	d0,d7
		lsl.l	#3,d0
		add.l	d7,d0
		move.l	d0,d7
		lsl.l	#3,d0
		add.l	d7,d0
		add.l	d7,d0
		mulu.w	#12,d0
		move.l	d0,d7
		lsl.l	#4,d0
		sub.l	d7,d0
		sub.l	d7,d0
		sub.l	d7,d0
		move.l	d0,d7
		lsl.l	#4,d0
		sub.l	d7,d0
		sub.l	d7,d0
		move.l	d0,d7
		lsl.l	#4,d0
		add.l	d7,d0
		mulu.w	#20,d0
		mulu.w	#24,d0
		lsl.l	#8,d0
		lsl.l	#2,d0
		lsl.l	#8,d0
		lsl.l	#8,d0
		move.l	d1,d7
		lsl.l	#2,d1
		add.l	d7,d1
		lsl.l	#2,d7
signs:		mulu.w	#-3,d0
		muls.w	#-3,d0
		mulu.w	#-256,d0
		muls.w	#12,d0
		mulu.w	d1,d0
		muls.w	y(a5),d0
		mulu.w	6(a5),d0
one:
		; times one
once:		; once
		nop
div:		divu.w	#10,d0
		divs.w	#10,d0
		divu.w	d1,d0
		divu.w	y(a5),d0
		divs.w	y(a5),d0
		rts
