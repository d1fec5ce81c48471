* reports in the GNU form: on standard error, no banner, the same exit status
	include	nothere.i
WORD	count
main() {
	count += 12x
	d1 = #LIMIT
	d0 = count
	}
}
