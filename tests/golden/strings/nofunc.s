	d0 = "top"
	moveq	#0,d1
	PutText("end\r\n")
