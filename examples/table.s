; table.s: every function of the sample table that the start-up answers, once.
; "make table" builds it; "qemu-m68k ./table < some-file" also echoes a key.
	offset	4
LONG	block
	section	.text
	xdef	main
main() {
LONG n
	PutText("PutNum: ")
	PutNum(-1234567)
	PutChar(32)
	PutNum(2147483647)
	PutChar(10)
	PutStr("PutHex: ")
	PutHex($00c0ffee)
	PutChar(10)
	PutText("PutByte: ")
	PutByte(200)
	PutChar(10)
	n = Add3(1000, 2000, -500)
	PutText("Add3: ")
	PutNum(n)
	PutChar(10)
	n = SumFive(1, 20, 300, 4000, 50000)
	PutText("SumFive: ")
	PutNum(n)
	PutChar(10)
	block = AllocBlock(10)
	a0 = block
	a0 = 0 {
		PutText("AllocBlock gave nothing\n")
	}
	n = AllocBlock(100000)
	n != 0 {
		PutText("AllocBlock gave more than the heap\n")
	}
	n = GetKey()
	PutText("GetKey: ")
	PutNum(n)
	PutChar(10)
	BeepOnce()
	d0 = 0
}
