		nop
struct	Point
        x.w

        y.w
