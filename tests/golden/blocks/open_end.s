; An 'end' with a block still open is a brace mismatch on its line, and translation goes on up to the next 'end'
start	d0 = d1 {
	nop
	end
	d1 = d2 {
	nop
	}
	END
	nop
