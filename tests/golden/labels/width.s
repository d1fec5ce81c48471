; The label column: two TABs behind a label (colon counted) shorter than 8 characters, one TAB up to 15, its own line beyond unless a directive follows
short6  nop
seven_7 nop
fourteen_chars  move.l  d0,d1
fifteen_chars_x move.l  d0,d1
fifteen_chars_y rts
a_long_table_name DC.W 1,2
long_code_label_x: even
   indented_long_l: nop
   ind_lab: nop
tab7xyz dc.b 1
tab8wxyz dc.b 2
