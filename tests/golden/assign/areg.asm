; Assignment to an address register: sub.l for zero, lea for a constant or an address, movea.l or movea.w for registers, variables and memory
		align	4
buf		ds.b	4
count	ds.b	2
table		dc.w	1,2
		sub.l	a0,a0
		lea		1000.w,a0
		lea		32767.w,a0
		lea		32768,a0
		movea.l	#-5,a0
		movea.l	buf(a5),a0
		movea.w	count(a5),a0
		lea		table(pc),a1
		lea		$1000.w,a0
		lea		5.w,a0
		lea		$10.w,a0
		movea.l	d1,a0
		movea.l	table(pc),a0
		movea.l	$80000000,a0
		sub.l	sp,sp
		lea		1.w,a7
		movea.l	a3,a2
