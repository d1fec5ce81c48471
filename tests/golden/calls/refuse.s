; Refused calls write nothing: on the right of a compound operator or with a branch word, a wrong count, an argument not of its size; an open string still calls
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
	MoveTo("s", 1)
	d0 += PutText("t")
	bv = GetByte()
	WaitTicks(bv)
	PutText("abc)
	PutText("u")
done:
}
