		align	2
main:

		link	a6,#0

