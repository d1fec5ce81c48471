; A call whose argument cannot be pushed at its size writes nothing; one that can is pushed
BYTE gb0 gb1
WORD gw
fn0(b.b, w.w) {
	d0 = w
}
main() {
	PutByte(300)
	PutChar(70000)
	Add3(-40000, 1, 2)
	fn0(#-275, 1)
	PutMix(0, gb1.w, 0)
	PutByte(a0)
	PutMix(a1, 8, a1)
	fn0(a0, 1)
	PutByte(255)
	PutByte(-128)
	Add3(65535, -32768, 0)
	PutMix(gb1, gb1.b, 0)
	PutByte($400)
	Add3($12345, 1, 2)
	PutNum(&gb1)
	gb0 = GetWord()
	PutMix(0, gb0, 0)
	gw = GetWord()
	PutNum(gw)
}
