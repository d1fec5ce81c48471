; A call refused before its pushes writes nothing; on the right of a statement it leaves the label and indent
LONG v w
BYTE gb
f(a.w) {
	d0 = a
}
main() {
lab	w -= GetLong()
	d1 = 1
	&w = f(v)
	d1 = 2
	&f(v)
	d1 = 3
	gb = AllocBlock(d1)
	d1 = 4
	PutNum(&&w)
	PutNum(&12(a0))
	PutNum(&#5)
	w = GetLong()
	w = 0 done foo
	back:	w += GetWord()
	d1 = 5
	d0 = GetWord() done
	(a1).b = AllocBlock(d1)
	a1.b = GetWord()
done
}
