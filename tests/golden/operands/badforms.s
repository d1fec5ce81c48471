; A string as a destination and a '$' without digits, with or without '#', are refused as illegal operands
	"s" = d0
	d0 = $
	d0 = #$
	rts
