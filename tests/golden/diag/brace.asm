start:		move.l	d0,d1
loop:
; a comment

next:
; label and comment
here:
		rts
