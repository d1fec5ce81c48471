; A variable may bear a register's name: where it is declared the name is the variable, elsewhere the register
WORD d3
e() {
WORD a2
	a2 = d3
	d4 = a2
}
f() {
	a2 = d3
}
