; One comparison of each form: a quick constant through d7, cmpi, tst, a long or address register zero test through d7, cmpa, cmpm, btst
		align	4
x		ds.b	2
total	ds.b	4
flags	ds.b	1
		ds.b	1
count	ds.b	2

start:		moveq	#5,d7
		cmp.l	d7,d0
		beq		done
		cmpi.w	#10,x(a5)
		bge		big
		cmpi.w	#10,x(a5)
		bcc		big
		tst.w	count(a5)
		bne		_l1
		nop
_l1
		move.l	total(a5),d7
		bmi		minus
		move.l	a0,d7
		beq		none
		cmpa.l	a1,a0
		bne		other
		cmpm.b	(a1)+,(a0)+
		beq		same
		btst.l	#3,d0
		bne		set
		btst.b	#7,flags(a5)
		beq		clear
		cmp.l	d1,d0
		bgt		more
done:		nop
big:		nop
minus:		nop
none:		nop
other:		nop
same:		nop
set:		nop
clear:		nop
more:		rts
