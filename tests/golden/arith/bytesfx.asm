; A byte source of a multiply or divide is refused whatever suffix the statement has
		align	4
gb0		ds.b	1
gb1		ds.b	1
		align	2
main:

		link	a6,#0

										move.l	d4,d7
		add.l	d4,d4
		add.l	d7,d4

		unlk	a6
		rts
