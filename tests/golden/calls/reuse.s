; A result just stored whole stands in for its variable on the next line (pushed from d0, the zero test left out); a word d0 is widened for a long push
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
