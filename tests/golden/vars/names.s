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
