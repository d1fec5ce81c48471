; A column-1 word with a colon before its end holds a bit number behind it: a statement after it is refused, an instruction after it is written through
a:b	d0 = 1
lab:	d0 = 2
x:y:	nop
