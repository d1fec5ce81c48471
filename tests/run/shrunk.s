; Random programs that the model of the language and the emulated 68000 once
; disagreed on, shrunk to the lines that showed the fault, one after the other: a bit
; test right after a stored result, a partial store passed on as the whole variable,
; an address stored as a word and compared, a long result pushed after a word result,
; sixteen parameters, an address stored as a word and pushed as a byte, a call whose
; text looks like a label or ends like a size suffix, a call result stored into a part
; of a data register. shrunk.out holds what they print.
		data
		ds.b	4
LONG	gl0 gl2 gl3
WORD	gw0 gw1
		text
many(p0.l, p1.l, p2.l, p3.l, p4.w, p5.w, p6.w, p7.l, p8.w, p9.b, p10.l, p11.l, p12.w, p13.w, p14.l, p15.w) {
	PutMix(p9, p15, p14)
	d0 = 0
}
main() {
LONG	m2
; gl2 is 15: its bit 5 is clear; GetLong gives 100000, whose bit 27 is clear
	d2 = #2299137538
	d3 = #-1
	gl2 = AllocBlock(d3)
	gl2:5 != 0 bt1
	d2 -= 1
bt1
	PutHex(d2)
	gl0 = GetLong()
	d0:27 = 0 bt2
	d2 -= 1
bt2
	PutHex(d2)
; only the low word of m2 is the sum
	m2 = #$CFE30C9B
	m2.w = SumFive(1, 2, 3, 4, 5)
	PutMix(1, m2, m2)
; a0 is $80000010, gw0 is 16
	d1 = %10000000000000000000000000000000
	d2 = 1449113162
	gw0 = AllocBlock(d1)
	gw0 < -5 s sb1
	d2 += 1
sb1
	PutHex(d2)
	gw1 = Add3(1, 2, 3)
	gl0 = GetLong()
	PutNum(gl0)
	many(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16)
	d1 = 59
	gw1 = AllocBlock(d1)
	PutByte(gw1)
	PutStr("key: y7\n")
	PutStr("a.b ~*\n")
	d3 = 7
	PutMix(gl3.b d3,
		gl0)
; the upper bytes of d5 and d4 stay
	d5 = 68
	d4 = 1
	gw1 = 2
	d5.w = Add3(0, gw1, -32768)
	PutHex(d5)
	d4.b = GetByte()
	PutHex(d4)
	d0 = 0
}
