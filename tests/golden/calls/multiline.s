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
