WORD x
f() {
	MoveTo(x:3, 2)
	PutText("s", d0:1)
	rts
}
