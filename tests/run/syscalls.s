; System functions reached through trap #15; the start-up answers them by its
; test table. main returns the number of checks that failed.
LONG	bad
LONG	r
LONG	x y
WORD	w
main() {
	bad = 0
	r = SumFive(1, 2, 3, 4, 40000)
	r != 40010 {
		bad ++
	}
	w = GetWord()
	w != #$1234 {
		bad ++
	}
	r = GetWord()
	r != #$1234 {
		bad ++
	}
	r = GetByte()
	r != -123 {
		bad ++
	}
	a0 = AllocBlock(1000)
	d0 = a0
	d0 != 1016 {
		bad ++
	}
	MoveTo(3, 4)
	d0 != #$30004 {
		bad ++
	}
	SetColor(1, 2, 3)
	d0 != #$10203 {
		bad ++
	}
	SelectBank()
	d0 != 2305 {
		bad ++
	}
	PutText("four")
	d0 != 4 {
		bad ++
	}
	PutText("tab\there\n")
	d0 != 9 {
		bad ++
	}
	w = GetWord()
	r = SumFive(d0, 0, 0, 0, 1)
	r != #$1235 {
		bad ++
	}
	x = 7
	x < 0 nowhere
	y = x
	y != 7 {
		bad ++
	}
nowhere
	d0 = bad
}
