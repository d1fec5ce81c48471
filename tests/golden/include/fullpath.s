* a name with a directory is read from that path and nowhere else
	include	"sub/e.i"
	include	"lib/f.i"
WORD e[E]
