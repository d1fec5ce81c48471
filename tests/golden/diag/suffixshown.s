; A report on a later line shows the last instruction field reached as it was written, its size suffix and blanks included
	d0.w = gw	; keep
}
