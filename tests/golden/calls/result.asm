; A call's result stored by its size: ext.l before a long store of a word, a0 for an address result, a narrow store into the low part of a long
		align	4
wv		ds.b	2
lv		ds.b	4
bv		ds.b	1
		ds.b	1
pv		ds.b	4
		align	2
keep:

pl		equ	8
		link	a6,#0

		trap	#15
		dc.w	41003	;GetWord
		move.w	d0,10(a6)

		unlk	a6
		rts
		align	2
main:

loc		equ	-4
		link	a6,#-4

		trap	#15
		dc.w	41003	;GetWord
		move.w	d0,wv(a5)
		trap	#15
		dc.w	41003	;GetWord
		ext.l	d0
		move.l	d0,lv(a5)
		trap	#15
		dc.w	41002	;GetLong
		move.l	d0,lv(a5)
		trap	#15
		dc.w	41000	;GetByte
		move.b	d0,bv(a5)
		pea		100.w
		trap	#15
		dc.w	40990	;AllocBlock
		addq.w	#4,a7
		movea.l	a0,a1
		move.l	lv(a5),-(a7)
		trap	#15
		dc.w	40990	;AllocBlock
		addq.w	#4,a7
		move.l	a0,pv(a5)
		trap	#15
		dc.w	41003	;GetWord
		ext.l	d0
		move.l	d0,d1
		trap	#15
		dc.w	41003	;GetWord
		move.w	d0,8(a5)
		trap	#15
		dc.w	41001	;GetKey
		move.w	d0,-2(a6)
		move.l	pv(a5),-(a7)
		trap	#15
		dc.w	40965	;CountItems
		addq.w	#4,a7
		ext.l	d0
		move.l	d0,loc(a6)

		unlk	a6
		rts
