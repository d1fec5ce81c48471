; Instructions and directives pass through as the indent, the mnemonic, one TAB and the rest of the line as written, a trailing comment included
		move.l	d0,d1
		moveq	#5,d2
		addq.w	#1,d2   ; count up
		lea	8(a0),a1
		movem.l	d0-d3/a0,-(sp)
		rts
		rts	; back
		nop
		even
		dc.b	'a b',0
		DC.W	1,2
		ds.l	1
		section	code
