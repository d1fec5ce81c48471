		nop
