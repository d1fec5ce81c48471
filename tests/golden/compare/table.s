; One comparison of each form: a quick constant through d7, cmpi, tst, a long or address register zero test through d7, cmpa, cmpm, btst
WORD	x
LONG	total
BYTE	flags
WORD	count

start	d0 = 5 done
	x >= 10 big s
	x >= 10 big
	count = 0 {
	nop
	}
	total < 0 minus
	a0 = 0 none
	a0 != a1 other
	(a0)+ = (a1)+ same b
	d0:3 = 1 set
	flags:7 = 0 clear
	d0 > d1 more s
done	nop
big	nop
minus	nop
none	nop
other	nop
same	nop
set	nop
clear	nop
more	rts
