; Blocks, else parts and loops on the machine; main returns the number of checks
; that failed.
LONG	bad
LONG	n
pick(v.l) {
	d0 = v
	d0 > 10 s {
		d0 = 2
		bra	pk_end
	} else {
		d0 = 1
	}
pk_end
}
main() {
LONG r
	bad = 0
	r = pick(20)
	r != 2 {
		bad ++
	}
	r = pick(5)
	r != 1 {
		bad ++
	}
	r = pick(-5)
	r != 1 {
		bad ++
	}
; even numbers below 10, counted with a bit test in a loop
	n = 0
	d1 = 0
cnt_loop
	d1:0 = 0 {
		n ++
	}
	d1 ++
	d1 < 10 cnt_loop
	n != 5 {
		bad ++
	}
; nested blocks with else parts
	d2 = 3
	d2 > 1 {
		d2 < 5 {
			d3 = 7
		} else {
			d3 = 8
		}
	} else {
		d3 = 9
	}
	d3 != 7 {
		bad ++
	}
	d2 = 0
	d2 > 1 {
		d3 = 8
	} else {
		d3 = 9
	}
	d3 != 9 {
		bad ++
	}
	d0 = bad
}
