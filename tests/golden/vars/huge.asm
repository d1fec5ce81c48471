; An array whose size passes any offset reserves nothing and is reported; the names behind it are laid out as if it were not there
		align	4
x		ds.b	0
y		ds.b	4
z		ds.b	6
