main() {
	DrawBox(1, 2,
		3
