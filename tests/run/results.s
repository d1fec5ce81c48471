; What a call's result register may stand for on the next line: a bit test reads its
; bit, a partial store leaves the rest of the variable, an address stored as a word is
; compared as that word, a long result is pushed without a stale word extension, a0 is
; never pushed as a byte. And a result is stored at the size its destination asks, and a
; word result is extended however many calls came before it. main returns the number of
; checks that failed.
LONG	bad seen
BYTE	seenb
keep(v.l) {
	seen = v
}
keepb(b.b) {
	seenb = b
}
main() {
LONG lv l3 gl
WORD lw
	bad = 0
	d2 = 0
	lv = GetLong()
	lv:0 = 0 {
		d2 = 1
	}
	d2 != 1 {
		bad ++
	}
	d2 = 0
	d1 = GetLong()
	d1:4 = 0 {
		d2 = 1
	}
	d2 != 1 {
		bad ++
	}
	l3 = #100000
	l3.b = GetWord()
	keep(l3)
	seen != #99892 {
		bad ++
	}
	d1 = #$18000
	lw = AllocBlock(d1)
	lw <= 261 s lwsmall
	bad ++
lwsmall
	GetWord()
	GetWord()
	gl = GetLong()
	keep(gl)
	seen != #100000 {
		bad ++
	}
	d1 = #$1234
	gl = AllocBlock(d1)
	keepb(gl)
	seenb != #$44 {
		bad ++
	}
	lv = #$11223344
	a1 = &lv
	(a1).b = GetLong()
	lv != #$A0223344 {
		bad ++
	}
	GetWord()
	PutChar(1)
	PutChar(2)
	GetWord()
	keep(d0)
	seen != #$1234 {
		bad ++
	}
	d0 = bad
}
