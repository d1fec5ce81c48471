		include	"defs.i"
		INCLUDE	"Startup.inc"
		Include	other.inc
		nop
