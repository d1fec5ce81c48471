* a type that holds itself, directly or through others, has no size
struct	Self
	me.Self
endstruct
struct	Ring0
	next.Ring1
	pad.w
endstruct
struct	Ring1
	back.Ring0
endstruct
struct	Holder
	first.w
	inner.Ring1
endstruct
struct	Outer
	o.Ring0
endstruct
struct	Fine
	a.l
	b.w
endstruct
struct	Pair
	l.Fine
	r.Fine
endstruct
		align	2
main:

h		equ	-0
r		equ	-0
q		equ	-0
s		equ	-0
o		equ	-0
f		equ	-6
p		equ	-30
		link	a6,#-30


		unlk	a6
		rts
