	"s" = d0
	d0 = $
	d0 = #$
	rts
