; A zero test leans on a stored result's flags only while no compare came between; after a narrow store the variable itself is compared
		align	4
x		ds.b	4
lp:
		trap	#15
		dc.w	41002	;GetLong
		move.l	d0,x(a5)
		moveq	#5,d7
		cmp.l	d7,d0
		beq		lp
		tst.l	d0
		beq		lp
		trap	#15
		dc.w	41002	;GetLong
		move.w	d0,6(a5)
		cmpi.l	#7,x(a5)
		beq		lp
