WORD wv
LONG lv
BYTE bv
main() {
	lv += GetWord()
	PutText(d0)
	d0 = GetWord() done
again	MoveTo(1)
	BeepOnce(1)
	SelectMode()
	PutChar(&lv)
	PutText(wv)
	MoveTo(bv, 1)
	bv = GetByte()
	wait(bv)
	PutText("abc)
done:
}
