; A byte source of a multiply or divide is refused whatever suffix the statement has
BYTE1 gb0 gb1
main() {
	d4 *= gb1
	d4.l *= gb1
	d5.l /= gb0
	d5.w /= gb0
	d4.l *= #3
}
