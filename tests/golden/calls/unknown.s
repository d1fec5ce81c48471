main() {
	Nothing(1, 2)
	d1 = Nothing(5)
	moveq	#0,d0
}
