; Assignment to a data register: moveq for a quick long constant, move for the rest, character and '%' constants, '$' without '#' as an address
		align	4
buf		ds.b	4
count	ds.b	2
		moveq	#5,d0
		move.l	#-200,d1
		moveq	#-128,d0
		move.l	#128,d2
		moveq	#0,d3
		move.w	#5,d0
		move.b	#0,d0
		move.l	#16706,d4
		moveq	#5,d5
		moveq	#$ffffffff,d6
		move.l	$ffff,d0
		move.l	#$ffff,d0
		move.w	count(a5),d0
		move.l	buf(a5),d1
		move.w	6(a5),d1
		move.l	d4,d3
		move.l	a1,d0
		move.l	(a0)+,d0
		moveq	#9,d7
		move.w	6(a5),d0
		move.b	7(a5),d1
