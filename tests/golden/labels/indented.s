; A label after blanks is written from column 1 with its colon, alone on its line or before its instruction
        moveq   #3,d1
   next:
	again: subq.w #1,d1
        bne     next
  tab2: dc.w 4,5
   here:   
  back: rts
