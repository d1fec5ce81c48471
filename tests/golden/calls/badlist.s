; A parameter or argument in error is reported on its own line; its list ends at its ')'
g(x.w,y.w) {
	d0 = y
}
main() {
	Add3(1x,
		2, 3)
	d1 = 7
	d1 = 12x
}
