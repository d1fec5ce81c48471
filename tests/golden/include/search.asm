* each include file is read from the first place the search looks at
		include	"a.i"
		include	"b.i"
		include	"c.i"
		include	"d.i"
		align	4
a		ds.b	1
b		ds.b	2
c		ds.b	3
d		ds.b	4
		align	2
main:

		link	a6,#0

		moveq	#2,d0

		unlk	a6
		rts
