; The result register stands in for a variable only while it holds what the variable holds; a result is stored at the size its destination asks
		align	4
lv		ds.b	4
gl		ds.b	4
gw		ds.b	2
gb		ds.b	1
		align	2
main:

		link	a6,#0

		trap	#15
		dc.w	41002	;GetLong
		move.l	d0,lv(a5)
		btst.b	#0,7(a5)
		bne		_l1
		moveq	#1,d1
_l1
		trap	#15
		dc.w	41002	;GetLong
		move.l	d0,d1
		btst.l	#4,d1
		bne		_l2
		moveq	#2,d1
_l2
		trap	#15
		dc.w	41000	;GetByte
		move.b	d0,gb(a5)
		btst.b	#1,gb(a5)
		beq		done
		trap	#15
		dc.w	41003	;GetWord
		move.w	d0,gw(a5)
		btst.b	#1,13(a5)
		beq		done
		trap	#15
		dc.w	41003	;GetWord
		move.b	d0,11(a5)
		move.l	gl(a5),-(a7)
		trap	#15
		dc.w	41012	;PutNum
		addq.w	#4,a7
		move.l	d1,-(a7)
		trap	#15
		dc.w	40990	;AllocBlock
		addq.w	#4,a7
		move.w	a0,gw(a5)
		cmpi.w	#261,gw(a5)
		ble		small
small:
		move.l	d1,-(a7)
		trap	#15
		dc.w	40990	;AllocBlock
		addq.w	#4,a7
		move.l	a0,gl(a5)
		move.b	11(a5),-(a7)
		trap	#15
		dc.w	41014	;PutByte
		addq.w	#2,a7
		trap	#15
		dc.w	41003	;GetWord
		trap	#15
		dc.w	41002	;GetLong
		move.l	d0,gl(a5)
		move.l	d0,-(a7)
		trap	#15
		dc.w	41012	;PutNum
		addq.w	#4,a7
		trap	#15
		dc.w	41002	;GetLong
		move.b	d0,(a1)
		trap	#15
		dc.w	41003	;GetWord
		move.w	d0,d1
done:

		unlk	a6
		rts
