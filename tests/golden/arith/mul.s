; Multiply by a constant as shifts and adds through d7 where that is short, else mulu or muls ('s'); times one writes no instruction; divide as divu or divs
LONG	x
WORD	y

start	d0 *= 2
	d0 *= 3
	d0 *= 5
	d0 *= 6
	d0 *= 7
	d0 *= 9
	d0 *= 10
	d0 *= 12
	d0 *= 13
	d0 *= 14
	d0 *= 17
	d0 *= 20
	d0 *= 24
	d0 *= 1024
	d0 *= 65536
	d1 *= 5
	d7 *= 4
signs	d0 *= -3
	d0 *= -3 s
	d0 *= -256
	d0 *= 12 s
	d0 *= d1
	d0 *= y s
	d0 *= x
one	d0 *= 1
	d0 *= 1
	d0 *= 1 ; times one
once	d0 *= 1 ; once
	nop
div	d0 /= 10
	d0 /= 10 s
	d0 /= d1
	d0 /= y
	d0 /= y s
	rts
