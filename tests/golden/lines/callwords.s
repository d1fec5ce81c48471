; A call's first word is never a label, and a suffix at its end belongs to its first argument
main() {
	PutStr("key: value\n")
	PutMix(d1.b d1 d1)
	PutStr("x.w Iz\n")
	there:	PutStr("key: value\n")
}
