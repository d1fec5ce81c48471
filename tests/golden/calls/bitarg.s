; A bit number on a call argument refuses the call: nothing is pushed or called
WORD x
f() {
	MoveTo(x:3, 2)
	PutText("s", d0:1)
	rts
}
