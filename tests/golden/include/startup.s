* the startup file is never read, named in quotes or not
	include	"Startup.inc"
	include	Startup.inc
	include	"defs.i"
WORD p[P]
