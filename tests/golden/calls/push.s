; System-call pushes by argument size: pea for a long constant or an '&' address, clr for a zero word, a repeated quick constant through d7, then addq or lea
WORD wv
LONG lv
BYTE bv
main() {
	MoveTo(5, 5)
	MoveTo(0, 7)
	FreeBlock(0)
	PutText(1000)
	PutText(40000)
	PutText(-200)
	PutText(#$fffff000)
	SetColor(1, 2, 3)
	SumFive(1, 2, 3, 4, 5)
	SetPixel(wv, 9, lv)
	FillArea(lv, a0, wv)
	PutChar(bv)
	PutText(&lv)
	MoveTo(d1, 0(a0,d1.w))
	here:	BeepOnce()
	SumFive(7, 7, 7, -1, 7)
	PutText(#32767)
	PutText(32768)
}
