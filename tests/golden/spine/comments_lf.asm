; The same comments with bare LF line ends,

* and a last line without any line end:
;	it still ends in CR LF.
