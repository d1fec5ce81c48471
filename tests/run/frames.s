; Frames and calls on the machine: parameters of each size, a saved register, an
; early leave from a block, a string passed by address, a loop over its bytes.
; main returns the number of checks that failed.
LONG	bad
scale(b.b, w.w, l.l) {
SAVER d3
LONG t
	d3 = 0
	d3 = b
	d0 = 0
	d0 = w
	d0 += d3
	t = l
	t += d0
	d0 = t
}
absval(v.l) {
	d0 = v
	d0 < 0 {
		d1 = d0
		d0 = 0
		d0 -= d1
	}
}
slen(s.l) {
	a0 = s
	d0 = 0
sl_loop
	(a0)+ = 0 sl_done b
	d0 ++
	bra	sl_loop
sl_done
}
main() {
LONG r
	bad = 0
	d3 = 77
	r = scale(5, 300, 1000)
	r != 1305 {
		bad ++
	}
	d3 != 77 {
		bad ++
	}
	r = absval(-5)
	r != 5 {
		bad ++
	}
	r = absval(12)
	r != 12 {
		bad ++
	}
	r = slen("hello")
	r != 5 {
		bad ++
	}
	r = slen("")
	r != 0 {
		bad ++
	}
	d0 = bad
}
