; A label before a statement takes the label column: two TABs, one TAB from 8 characters, a line of its own past 15, indented labels alike
		align	4
x		ds.b	4
fifteen_chars_x:
		moveq	#5,d7
		move.l	d7,x(a5)
fourteen_chars:	moveq	#5,d7
		move.l	d7,x(a5)
seven_7:	moveq	#1,d0
short6:		moveq	#2,d0
a_very_long_code_label_here:
		sub.l	a0,a0
an_indented_label:
		moveq	#3,d0
ind_lab:	moveq	#4,d0
ind_la:		moveq	#5,d0
