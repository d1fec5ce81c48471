; Lines of other forms pass through: an '=' equate, EQUR (a code label), cnop, and 'd0 =5', whose '=5' is no operator
MAX		=	10
R:		EQUR	d3
		cnop	0,4
		d0	=5
