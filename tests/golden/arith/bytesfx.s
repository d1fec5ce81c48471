; A byte variable read wider by a suffix is refused: as the source of a multiply or divide, or at a size between its own and the suffix
BYTE1 gb0 gb1
main() {
	d4 *= gb1
	d4.l *= gb1
	d5.l /= gb0
	d5.w /= gb0
	d4.l *= #3
	d4.l = gb1 w
}
