* a name with a directory is read from that path and nowhere else
		include	"sub/e.i"
		include	"lib/f.i"
		align	4
e		ds.b	6
