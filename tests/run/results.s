; What a call's result register may stand for on the next line: a bit test reads its
; bit, a partial store leaves the rest of the variable, an address stored as a word is
; compared as that word, a long result is pushed without a stale word extension, and
; a0 is never pushed as a byte. main returns the number of checks that failed.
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
	d0 = bad
}
