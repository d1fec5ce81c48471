; A result just stored whole stands in for its variable on the next line (pushed from d0, the zero test left out); a word d0 is widened for a long push
		align	4
xv		ds.b	2
yv		ds.b	4
		align	2
main:

		link	a6,#0

		trap	#15
		dc.w	41003	;GetWord
		move.w	d0,xv(a5)
		move.w	d0,-(a7)
		trap	#15
		dc.w	41061	;WaitTicks
		addq.w	#2,a7
		move.w	xv(a5),-(a7)
		trap	#15
		dc.w	41061	;WaitTicks
		addq.w	#2,a7
		trap	#15
		dc.w	41003	;GetWord
		move.w	d0,xv(a5)
		beq		done
		trap	#15
		dc.w	41002	;GetLong
		move.w	d0,8(a5)
		move.l	yv(a5),d7
		beq		done
		trap	#15
		dc.w	41003	;GetWord
		ext.l	d0
		move.l	d0,-(a7)
		trap	#15
		dc.w	41011	;PutText
		addq.w	#4,a7
done:
		moveq	#0,d0

		unlk	a6
		rts
