; Each check compares a computed value with the one it must have and counts the
; misses in bad; main returns bad, so the program exits with 0 when all hold.
LONG	bad
LONG	x y
WORD	w
add3(a.w, b.w, c.w) {
	d0 = a
	d0 += b
	d0 += c
}
twice(v.l) {
	d0 = v
	d0 += d0
}
main() {
LONG r
	bad = 0
; multiplication by constants
	d0 = 3
	d0 *= 5
	d0 != 15 {
		bad ++
	}
	d0 = 3
	d0 *= 7
	d0 != 21 {
		bad ++
	}
	d0 = 3
	d0 *= 1024
	d0 != 3072 {
		bad ++
	}
	d0 = 3
	d0 *= 65536
	d0 != 196608 {
		bad ++
	}
	d0 = 7
	d0 *= 12
	d0 != 84 {
		bad ++
	}
; division leaves the quotient in the low word
	d0 = 100
	d0 /= 7
	d0.w != 14 {
		bad ++
	}
; shifts
	d0 = 1
	d0 << 20
	d0 != 1048576 {
		bad ++
	}
	d0 = -1
	d0 >> 16 a
	d0 != -1 {
		bad ++
	}
	d0 = #$12345678
	d0 >> 20
	d0 != #$123 {
		bad ++
	}
; address arithmetic
	a0 = 1000
	a0 += 100
	a0 -= 32768
	d0 = a0
	d0 != -31668 {
		bad ++
	}
; logic
	d0 = #$ff
	d0 &= 15
	d0 |= #$100
	d1 = 3
	d0 ^= d1
	d0 != #$10c {
		bad ++
	}
; signed and unsigned comparisons, else parts
	d0 = -5
	d1 = 3
	d0 >= d1 s {
		bad ++
	}
	d0 < d1 {
		bad ++
	}
	d2 = 0
	d0 = 5
	d0 = 5 {
		d2 = 1
	} else {
		bad ++
	}
	d2 != 1 {
		bad ++
	}
; bit tests
	d0 = 8
	d0:3 = 0 {
		bad ++
	}
	d0:2 = 1 {
		bad ++
	}
; calls of own functions
	r = add3(1, 2, 3)
	r != 6 {
		bad ++
	}
	r = twice(21)
	r != 42 {
		bad ++
	}
; a string constant
	a0 = "AB"
	d0 = 0
	move.b	(a0)+,d0
	d0 != 65 {
		bad ++
	}
; globals in the a5 area and the d7 constant
	w = 300
	w += 5
	d0 = 0
	d0 = w
	d0.w != 305 {
		bad ++
	}
	x = 5
	y = 5
	d0 = y
	d0 != 5 {
		bad ++
	}
	d0 = bad
}
