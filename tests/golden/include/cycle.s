* a type that holds itself, directly or through others, has no size
struct Self
	me.Self
endstruct
struct Ring0
	next.Ring1
	pad.w
endstruct
struct Ring1
	back.Ring0
endstruct
struct Holder
	first.w
	inner.Ring1
endstruct
struct Outer
	o.Ring0
endstruct
struct Fine
	a.l
	b.w
endstruct
struct Pair
	l.Fine
	r.Fine
endstruct
main() {
BYTE h[Holder]
WORD r[Ring0] q[Ring1]
LONG s[Self]
BYTE o[Outer]
BYTE f[Fine]
WORD p[Pair]
}
