* an empty include file is an empty text: the files behind it are still read
		include	"empty.i"
		include	"defs.i"
		align	4
p		ds.b	6
