; A '#$' amount added to an address register becomes the lea displacement (a wrapped $fffffffb as -5), and a '$' number without '#' is read as an address, at any size
		lea	-5(a0),a0
		lea	5(a0),a0
		lea	$10(a0),a0
		move.l	$7F,d0
		move.b	$400,d0
		move.w	$12345,d0
		rts
