; A struct block of the head that never ends is copied through to the end of the text and reported there as a brace mismatch
		nop
struct	Point
        x.w

        y.w
