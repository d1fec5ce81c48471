; A byte variable read wider by a suffix is refused: as the source of a multiply or divide, or at a size between its own and the suffix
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
