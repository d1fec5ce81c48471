		lea	-5(a0),a0
		lea	5(a0),a0
		lea	$10(a0),a0
		move.l	$7F,d0
		rts
