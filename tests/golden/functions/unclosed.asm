		align	2
first:

		link	a6,#0

		moveq	#1,d0
		align	2
second:

		link	a6,#0

		moveq	#2,d0

		unlk	a6
		rts
		align	2
third:

		link	a6,#0

		moveq	#3,d0
