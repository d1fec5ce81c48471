; Parameters and arguments have no count limit
h(p1.w, p2.w, p3.w, p4.w, p5.w, p6.w, p7.w, p8.w, p9.w, p10.w, p11.w, p12.w, p13.w, p14.w, p15.w, p16.w) {
	d0 = p16
	d0 += p1
}
main() {
	h(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16)
	d1 = h(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16)
}
