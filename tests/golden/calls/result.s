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
