; Empty and blank lines become empty lines, comments are written through as they stand, and an indented comment loses its leading blanks

; column-1 comment: kept as it stands
* a star comment


; indented comment
* indented star comment
		nop

;	comment with	tabs   
		rts
