; hello.s: a first program for tavik. Plain 68000 lines and comments pass
; through unchanged; "tavik hello.s" writes them to hello.asm.

start:
		lea	table(pc),a0	; eight bytes to add up
		moveq	#0,d0		; the sum
		moveq	#0,d2
		moveq	#7,d1		; dbra counts down to -1: eight rounds
loop:
		move.b	(a0)+,d2
		add.w	d2,d0
		dbra	d1,loop
; d0 holds the sum, 36
		rts

table:
		dc.b	1,2,3,4,5,6,7,8
name:
		dc.b	'tavik',0
