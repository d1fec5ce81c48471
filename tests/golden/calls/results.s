; The result register stands in for a variable only while it holds what the variable holds; a result is stored at the size its destination asks
LONG lv gl
WORD gw
BYTE gb
main() {
	lv = GetLong()
	lv:0 = 0 {
	d1 = 1
	}
	d1 = GetLong()
	d1:4 = 0 {
	d1 = 2
	}
	gb = GetByte()
	gb:1 = 0 done
	gw = GetWord()
	gw:1 = 0 done
	gl.b = GetWord()
	PutNum(gl)
	gw = AllocBlock(d1)
	gw <= 261 s small
small	gl = AllocBlock(d1)
	PutByte(gl)
	GetWord()
	gl = GetLong()
	PutNum(gl)
	(a1).b = GetLong()
	d1.w = GetWord()
done
}
