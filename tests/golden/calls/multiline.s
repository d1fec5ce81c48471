; Head and call argument lists run over lines to their ')', a head's '{' may stand on the next line, and the line numbers behind them stay right
span(top.w, mid.b,
	len.l) {
	}
}
main()   ; the brace follows
{
	}
	span(1, 2,
		3)
	DrawBox(10,
		20,
		30, 40)
	}
}
