start	d0 = d1 {
	nop
	end
	d1 = d2 {
	nop
	}
	END
	nop
