; After a call's result is stored, a zero test relies on the store's flags and another constant is compared in d0; after a movea the test is written
WORD	x
LONG	total
getval() {
	d0 = 7
}
start	x = getval()
	x = 0 done
	x = getval()
	x = 7 done
	total = getval()
	total = 0 done
	a0 = getval()
	a0 = 0 done
done	rts
