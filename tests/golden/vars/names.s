; A name is looked up among the function's own locals first, then the globals; a name declared before gets _X and a number, globals and locals alike
a() {
WORD i
}
b() {
WORD i
}
WORD i
c() {
	i = 5
	i = GetWord()
}
LONG k
d() {
WORD k
	k = 1
}
