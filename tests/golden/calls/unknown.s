; A call of a function that neither the table nor the source defines is reported and written as a bare jsr, without pushes
main() {
	Nothing(1, 2)
	d1 = Nothing(5)
	moveq	#0,d0
}
