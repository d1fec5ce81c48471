first() {
	moveq	#1,d0
second() {
	moveq	#2,d0
}
third() {
	moveq	#3,d0
