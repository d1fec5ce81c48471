WORD xv
LONG yv
main() {
	xv = GetWord()
	WaitTicks(xv)
	WaitTicks(xv)
	xv = GetWord()
	xv = 0 done
	yv.w = GetLong()
	yv = 0 done
	GetWord()
	PutText(d0)
done:
	moveq	#0,d0
}
