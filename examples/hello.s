; hello.s: a first program for tavik. "make run" translates it into hello.asm,
; assembles that, links it behind the start-up start.asm and runs the program under
; qemu-m68k. Statements become instructions, each function gets its frame, each
; string its dc.b line and each call of a system function a trap #15.
LIMIT	equ	8
	offset	4		; the a5 area: each global's label is its offset from a5
WORD	calls
LONG	result
	section	.text
	xdef	main		; the start-up calls main
sum(n.l) {
LONG i
LONG total
	total = 0
	i = 1
next:
	d1 = i
	total += d1
	i ++
	d1 = n
	d1 >= i next
	d0 = total
}
main() {
	calls ++
	PutText("Hello from tavik\n")
	result = sum(#LIMIT)
	PutText("The sum of 1 to 8 is ")
	PutNum(result)
	PutText("\n")
	result != 36 {
		PutText("which is wrong\n")
	}
	d0 = 0			; the exit status
}
