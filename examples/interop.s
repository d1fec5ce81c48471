; interop.s: tavik and C calling each other. main calls weighted, written in C
; (cpart.c); C's triple_plus calls triple, written here. "make interop" builds it.
	offset	4
LONG	r
	section	.text
	xdef	main
	xdef	triple			; called from C
	xref	weighted		; in C
	xref	triple_plus		; in C
triple(n.l) {
SAVER d7
	d0 = n
	d0 *= 3
}
main() {
	move.l	#2,-(a7)		; weighted(5, 2): the last argument first
	move.l	#5,-(a7)
	jsr	weighted
	addq.l	#8,a7
	r = d0
	PutNum(r)
	PutChar(10)
	move.l	#4,-(a7)		; triple_plus(4), which calls triple(4)
	jsr	triple_plus
	addq.l	#4,a7
	r = d0
	PutNum(r)
	PutChar(10)
	d0 = 0
}
