; After a call's result is stored, a zero test relies on the store's flags and another constant is compared in d0; after a movea the test is written
		align	4
x		ds.b	2
total	ds.b	4
		align	2
getval:

		link	a6,#0

		moveq	#7,d0

		unlk	a6
		rts
start:
		jsr		getval(pc)
		move.w	d0,x(a5)
		beq		done
		jsr		getval(pc)
		move.w	d0,x(a5)
		cmpi.w	#7,d0
		beq		done
		jsr		getval(pc)
		ext.l	d0
		move.l	d0,total(a5)
		beq		done
		jsr		getval(pc)
		movea.l	d0,a0
		move.l	a0,d7
		beq		done
done:		rts
