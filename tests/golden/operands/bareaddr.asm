; A '#$' amount added to an address register becomes the lea displacement (a wrapped $fffffffb as -5), and '$7F' without '#' is read as an address
		lea	-5(a0),a0
		lea	5(a0),a0
		lea	$10(a0),a0
		move.l	$7F,d0
		rts
