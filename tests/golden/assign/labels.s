; A label before a statement takes the label column: two TABs, one TAB from 8 characters, a line of its own past 15, indented labels alike
LONG x
fifteen_chars_x	x = 5
fourteen_chars	x = 5
seven_7	d0 = 1
short6	d0 = 2
a_very_long_code_label_here	a0 = 0
	an_indented_label:	d0 = 3
	ind_lab:	d0 = 4
	ind_la:	d0 = 5
