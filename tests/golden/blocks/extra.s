; A '}' with no block open is a brace mismatch that writes nothing; the blocks after it translate as usual
start	d0 = d1 {
	nop
	}
	}	; one too many
	d0 = d2 {
	nop
	}
	rts
