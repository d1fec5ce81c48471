; A name is looked up among the function's own locals first, then the globals; a name declared before gets _X and a number, globals and locals alike
		align	2
a:

i		equ	-2
		link	a6,#-2


		unlk	a6
		rts
		align	2
b:

i_X1	equ	-2
		link	a6,#-2


		unlk	a6
		rts
		align	4
i_X2	ds.b	2
		align	2
c:

		link	a6,#0

		move.w	#5,i_X2(a5)
		trap	#15
		dc.w	41003	;GetWord
		move.w	d0,i_X2(a5)

		unlk	a6
		rts
k		ds.b	4
		align	2
d:

k_X3	equ	-2
		link	a6,#-2

		move.w	#1,k_X3(a6)

		unlk	a6
		rts
