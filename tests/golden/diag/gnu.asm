* reports in the GNU form: on standard error, no banner, the same exit status
		include	nothere.i
		align	4
count	ds.b	2
		align	2
main:

		link	a6,#0

				move.l	#LIMIT,d1
		move.w	count(a5),d0

		unlk	a6
		rts
