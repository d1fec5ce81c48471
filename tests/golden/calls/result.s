; A call's result stored by its size: ext.l before a long store of a word, a0 for an address result, a narrow store into the low part of a long
WORD wv
LONG lv
BYTE bv
LONG pv
keep(pl.l) {
	pl.w = GetWord()
}
main() {
LONG loc
	wv = GetWord()
	lv = GetWord()
	lv = GetLong()
	bv = GetByte()
	a1 = AllocBlock(100)
	pv = AllocBlock(lv)
	d1 = GetWord()
	lv.w = GetWord()
	loc.w = GetKey()
	loc = CountItems(pv)
}
