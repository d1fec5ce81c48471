; hello.s: a first program for tavik. "tavik hello.s" writes hello.asm, plain
; 68000 assembler: statements become instructions, the function gets its frame,
; the string its dc.b line, and the call of PutText a trap #15.
LIMIT	equ	8
WORD	calls
LONG	result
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
	result = sum(#LIMIT)
	result >= 36 {
		PutText("sum reached\n")
	} else {
		result = 0
	}
	move.l	result(a5),d1	; plain instructions pass through
}
