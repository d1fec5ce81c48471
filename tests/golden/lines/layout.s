
; column-1 comment: kept as it stands
* a star comment
   
	 	
    ; indented comment
	* indented star comment
        nop

		;	comment with	tabs   
        rts
