; start.asm: the start-up of the example programs (plain assembler for
; m68k-linux-gnu-as --mri -m68000, linked first). It points a5 at the a5 area,
; makes a trap #15 reach the handler below, calls main and exits with main's d0
; as the exit status.
;
; A trap #15 arrives as SIGTRAP, with the saved pc at the function word behind the
; trap ($A000 plus the call number). The handler finds the arguments on the user
; stack (the first argument on top; a byte was pushed as a word, so it is the first
; byte of its word), answers the functions of the sample table below, puts the
; result into the saved d0 or a0 and resumes behind the function word. Every other
; function of the table does nothing.
;
;   BeepOnce()         1   writes a BEL
;   AllocBlock(l)     30   a0 = l bytes from a heap of 64 KB (0 when it is used up)
;   FreeBlock(l)      31   nothing: the heap only grows
;   GetKey()          41   d0 = the next byte of standard input, -1 at its end
;   PutChar(b)        50   writes the byte
;   PutText(l)        51   writes the NUL-terminated text at l
;   PutNum(l)         52   writes l in decimal, with a '-' when negative
;   PutHex(l)         53   writes l as eight hexadecimal digits
;   PutByte(b)        54   writes the byte in decimal
;   PutStr(l)         55   as PutText
;   Add3(w, w, w)     57   d0 = the sum of the three words
;   SumFive(5 longs)  70   d0 = the sum of the five longs

	xdef	_start
	xref	main

A5SIZE	equ	32768			; a5 reaches 32 KB with its 16-bit displacements
HEAPSIZE equ	65536

	section	.text
_start
		lea	a5area,a5
		lea	heap,a0
		move.l	a0,heapnext
		moveq	#67,d0			; sigaction(SIGTRAP, &act, 0)
		moveq	#5,d1
		move.l	#sigact,d2
		moveq	#0,d3
		trap	#0
		jsr	main
		move.l	d0,d1			; exit(d0)
		moveq	#1,d0
		trap	#0

; The SIGTRAP handler: the sigcontext is its third argument.
trap15
		movem.l	d2-d7/a2-a6,-(a7)
		movea.l	56(a7),a2		; the sigcontext
		movea.l	26(a2),a3		; its pc: at the function word
		move.w	(a3),d2
		sub.w	#$A000,d2		; the call number
		movea.l	4(a2),a4		; the user stack: the arguments
		move.l	8(a2),d0		; d0 and a0 stay as they were
		movea.l	16(a2),a0
		cmpi.w	#1,d2
		beq	beeponce
		cmpi.w	#30,d2
		beq	allocblock
		cmpi.w	#41,d2
		beq	getkey
		cmpi.w	#50,d2
		beq	putchar
		cmpi.w	#51,d2
		beq	puttext
		cmpi.w	#52,d2
		beq	putnum
		cmpi.w	#53,d2
		beq	puthex
		cmpi.w	#54,d2
		beq	putbyte
		cmpi.w	#55,d2
		beq	puttext
		cmpi.w	#57,d2
		beq	add3
		cmpi.w	#70,d2
		beq	sumfive
answered
		move.l	d0,8(a2)
		move.l	a0,16(a2)
		addq.l	#2,26(a2)		; resume behind the function word
		movem.l	(a7)+,d2-d7/a2-a6
		rts

beeponce
		lea	bel(pc),a3
		moveq	#1,d3
		bsr	write
		bra	answered

allocblock
		move.l	(a4),d3
		addq.l	#1,d3			; an even size keeps the next block even
		andi.l	#-2,d3
		movea.l	heapnext,a0
		move.l	a0,d4
		add.l	d3,d4
		cmp.l	#heapend,d4
		bhi.s	alloc_none
		move.l	d4,heapnext
		bra	answered
alloc_none
		suba.l	a0,a0
		bra	answered

getkey
		moveq	#3,d0			; read(0, buf, 1)
		moveq	#0,d1
		move.l	#numbuf,d2
		moveq	#1,d3
		trap	#0
		tst.l	d0
		ble.s	getkey_end
		moveq	#0,d0
		move.b	numbuf,d0
		bra	answered
getkey_end
		moveq	#-1,d0
		bra	answered

putchar
		movea.l	a4,a3			; the byte is the first of its word
		moveq	#1,d3
		bsr	write
		bra	answered

puttext
		movea.l	(a4),a3
		movea.l	a3,a1
		moveq	#-1,d3
pt_len	addq.l	#1,d3
		tst.b	(a1)+
		bne.s	pt_len
		bsr	write
		bra	answered

putnum
		move.l	(a4),d1
		bpl.s	pn_plus
		neg.l	d1
		lea	minus(pc),a3
		moveq	#1,d3
		bsr	write
pn_plus	bsr	decimal
		bsr	write
		bra	answered

putbyte
		moveq	#0,d1
		move.b	(a4),d1
		bsr	decimal
		bsr	write
		bra	answered

puthex
		move.l	(a4),d1
		lea	numbuf+8,a3
		moveq	#7,d4
ph_digit
		move.b	d1,d5
		andi.b	#15,d5
		addi.b	#'0',d5
		cmpi.b	#'9',d5
		bls.s	ph_put
		addq.b	#7,d5			; 'A' to 'F'
ph_put	move.b	d5,-(a3)
		lsr.l	#4,d1
		dbra	d4,ph_digit
		moveq	#8,d3
		bsr	write
		bra	answered

add3
		move.w	(a4),d0
		add.w	2(a4),d0
		add.w	4(a4),d0
		bra	answered

sumfive
		move.l	(a4),d0
		add.l	4(a4),d0
		add.l	8(a4),d0
		add.l	12(a4),d0
		add.l	16(a4),d0
		bra	answered

; The digits of the unsigned d1 in decimal: a3 at the first, d3 their count.
decimal
		lea	numbuf+12,a3
		moveq	#0,d5
dec_digit
		move.l	d1,d3			; d1 / 10 in two steps of divu
		clr.w	d3
		swap	d3
		divu	#10,d3
		move.w	d3,d4
		move.w	d1,d3
		divu	#10,d3
		swap	d4
		move.w	d3,d4			; the quotient
		swap	d3			; the remainder
		addi.b	#'0',d3
		move.b	d3,-(a3)
		addq.l	#1,d5
		move.l	d4,d1
		bne.s	dec_digit
		move.l	d5,d3
		rts

; write(1, a3, d3); keeps every register.
write
		movem.l	d0-d2,-(a7)
		moveq	#4,d0
		moveq	#1,d1
		move.l	a3,d2
		trap	#0
		movem.l	(a7)+,d0-d2
		rts

sigact		dc.l	trap15,0,0,0
bel		dc.b	7
minus		dc.b	'-'
		even

	section	.bss
a5area		ds.b	A5SIZE
heap		ds.b	HEAPSIZE
heapend
heapnext	ds.l	1
numbuf		ds.b	12
