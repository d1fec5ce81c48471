; Else parts: a bra over the else part unless the first part ends in a jump, and then no end label; any lower-case 'e' behind a '}' makes an else line
start	d0 = d1 {
	d1 ++
	} else {
	d1 --
	}
	d0 > d1 {
	rts
	} else {
	d0 ++
	}
	d0 < d1 {
	nop
	}	; the end of the first part
	nop
	}	; DONE
	d0 = d2 {
	bra	start
	} else {
	nop
	}
	rts
