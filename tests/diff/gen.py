"""Random programs of tavik's source language, one for each seed.

A program declares equates, a5 variables (every size, packed bytes, an array
that the pointers a2 and a3 walk), a table in the text and a few functions of
its own; main sets every register and variable, runs random statements and
prints every register and variable through the start-up's print functions.
Statements come in every form the language has: assignments of every size
between registers, variables and memory of every addressing form, constants in
every notation, compound operators, shifts, multiplication and division,
comparisons branching forward or opening blocks with else parts, bit tests,
counted loops, calls of the table's functions and of the program's own, and
sequences aimed at the d7 caches, the call-result state and Wordres.

Whatever the machine does not fix is left out: the model runs each program and
a statement whose outcome is not fixed (a division by zero, a divs overflow, an
odd or stray access, an unwritten value) is drawn again.
"""
import random

import model
from tree import Block, Func, Line, Seq, leaf_at, remove, render, seqs

DREGS = ["d0", "d1", "d2", "d3", "d4", "d5"]
AREGS = ["a0", "a1", "a4"]
PRINTABLE = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,:;!?-+=/()[]<>#$%&*_@^~|{}"


class Var:
    """A variable the generator may name: its size by name and whether its address is
    even (a word or long access at an odd address would be an address error)."""

    def __init__(self, name, size, even, kind):
        self.name, self.size, self.even, self.kind = name, size, even, kind  # kind: a5, local, param


# Constructs a run can leave out, each while a translator fault in it is open: the name
# is that of the fault's reproducer (see README.md).
EXCLUDABLE = {
    "dreg-suffix-result": "a size suffix on a data register that receives a call result",
}


class Gen:
    def __init__(self, seed, exclude=()):
        self.seed = seed
        self.exclude = set(exclude)
        self.r = random.Random(seed)
        self.labels = 0
        self.funcs = []       # (name, [param sizes], recursive) of the own functions written so far
        self.scope = []       # variables visible in the function being written
        self.globals = []
        self.inloop = False
        self.infunc = None
        self.depth = 0

    # ---------------------------------------------------------------- helpers
    def pick(self, seq):
        return self.r.choice(seq)

    def chance(self, p):
        return self.r.random() < p

    def label(self):
        """A code label; now and then one long enough to move the emitter's column or
        to stand on a line of its own."""
        self.labels += 1
        k = self.r.random()
        if k < 0.08:
            return f"Lab{self.labels}_ok"
        if k < 0.12:
            return f"Label_{self.labels}_far_enough"
        return f"L{self.labels}"

    def target(self, lab):
        """The line a branch lands on: a label alone, in column 1 or after blanks, or
        a label before a statement."""
        r = self.r
        k = r.random()
        if k < 0.45:
            return Line(lab, "label")
        if k < 0.8:
            return Line(f"\t{lab}:", "label")
        st = self.assign() if r.random() < 0.6 else self.printcall()
        if not isinstance(st, Line):
            st = st.items[0]
        if k < 0.9:
            return Line(f"{lab}{st.text}", "label")
        return Line(f"\t{lab}:{st.text}", "label")

    def wdregs(self):
        """Data registers a statement may write here."""
        return DREGS + ([] if self.inloop or self.infunc else ["d6"])

    def rdregs(self):
        return DREGS + ["d6"]

    def evenvars(self, sizes=(1, 2, 4)):
        return [v for v in self.scope if v.size in sizes and (v.even or v.size == 1)]

    def var(self, sizes=(1, 2, 4)):
        vs = [v for v in self.scope if v.size in sizes]
        return self.pick(vs) if vs else None

    def constant(self, size):
        """The text of a constant that fits an operation of size bytes."""
        r = self.r
        edges = {1: [0, 1, 2, 7, 8, 9, 127, 128, 255, -1, -128, -127],
                 2: [255, 256, 1000, 32767, 32768, 65535, -129, -32768, -200, 0],
                 4: [65535, 65536, 100000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, -1, -65536,
                     -32769, -129, 32767, 32768, 40000, -40000, 0, 127, -128, 128]}[size]
        if r.random() < 0.4:
            v = r.choice(edges)
        else:
            lo, hi = {1: (-128, 255), 2: (-32768, 65535), 4: (-(1 << 31) + 1, (1 << 32) - 1)}[size]
            v = r.randint(lo, hi) if r.random() < 0.5 else r.randint(-20, 100)
        return self.notation(v)

    def notation(self, v):
        """v in one of the notations: decimal with or without '#', '#$', '%', '@', one or
        two quoted characters, or an equate that folds to it."""
        r = self.r
        if v < 0:
            return self.pick([str(v), "#" + str(v)])
        k = r.random()
        if k < 0.3:
            return str(v)
        if k < 0.45:
            return "#" + str(v)
        if k < 0.6:
            return "#$" + format(v, self.pick(["x", "X"]))
        if k < 0.7:
            return "%" + format(v, "b")
        if k < 0.8:
            return "@" + format(v, "o")
        # a quoted blank or parenthesis would end or open an argument of a call
        if k < 0.9 and 32 < v < 127 and chr(v) not in "'\\\"()":
            return "'" + chr(v) + "'"
        if k < 0.95 and 0x2020 <= v <= 0x7E7E and all(32 < c < 127 and chr(c) not in "'\\\"()" for c in (v >> 8, v & 255)):
            return "'" + chr(v >> 8) + chr(v & 255) + "'"
        if v == self.ka:
            return "#KA"
        if v == self.kh:
            return "#KH"
        return str(v)

    def smallconst(self, lo=1, hi=8):
        v = self.r.randint(lo, hi)
        if v == self.ks and self.chance(0.3):
            return "#KS"
        return self.notation(v)

    def sfx(self, size):
        return {1: ".b", 2: ".w", 4: ".l"}[size]

    # ------------------------------------------------------------------ layout
    def program(self):
        r = self.r
        top = Seq()
        self.ka = r.randint(9, 60)
        self.kh = r.randint(16, 250)
        self.ks = r.randint(1, 8)
        self.kb = self.ka + r.randint(1, 50)
        head = [Line(f"KA\t\tequ\t{self.ka}"), Line(f"KH\t\tequ\t${self.kh:X}"),
                Line(f"KB\t\tequ\tKA+{self.kb - self.ka}"),
                Line(f"KS\t\tequ\tKA-{self.ka - self.ks}"),
                Line("\t\tdata"), Line("\t\tds.b\t4")]
        top.items.append(Seq(head))
        top.items.append(self.globaldecls())
        self.tbl = [r.randint(-32768, 32767) for _ in range(4)]
        top.items.append(Seq([Line("\t\ttext"),
                              Line("tbl\t\tdc.w\t" + ",".join(str(v) for v in self.tbl))]))
        for k in range(r.randint(0, 3)):
            top.items.append(self.ownfunc(k))
        if r.random() < 0.1:
            top.items.append(self.ownfunc(len(self.funcs), r.randint(12, 16)))
        if r.random() < 0.15:
            top.items.append(self.recursive(len(self.funcs)))
        main = self.mainfunc()
        heads = [k for k, it in enumerate(top.items) if isinstance(it, Func)]
        if heads and r.random() < 0.2:
            top.items.insert(heads[0], main)   # main first: its calls go to later heads
        else:
            top.items.append(main)
        self.decorate(top)
        return top

    def decorate(self, top):
        """Comments: a few statements get one behind them, a few comment lines stand
        between statements (after blanks with ';', in column 1 with '*')."""
        bodies = [f.body for f in top.items if isinstance(f, Func)]
        for s in [x for b in bodies for x in seqs(b)]:
            out = []
            for it in s.items:
                if isinstance(it, Line) and it.text.startswith("\t") and it.origin not in ("label",) \
                        and self.chance(0.05):
                    it.text += self.pick(["\t; note", " ;x", "\t\t; keep d7",
                                          "\t; " + "a long comment " * 25])  # past a report's 299 bytes
                out.append(it)
                if isinstance(it, Line) and it.text.startswith("\t") and self.chance(0.02):
                    out.append(Line(self.pick(["\t; a comment", "* a comment", ";"]), "comment"))
            s.items = out

    def globaldecls(self):
        r = self.r
        decls = Seq()
        off = 4
        self.globals = []

        def add(kw, names, size, align):
            nonlocal off
            decls.items.append(Line(kw + "\t" + " ".join(names)))
            for nm in names:
                off = -(-off // align) * align
                self.globals.append(Var(nm, size, off % 2 == 0, "a5"))
                off += size
        add("LONG", [f"gl{k}" for k in range(r.randint(2, 4))], 4, 2)
        add("WORD", [f"gw{k}" for k in range(r.randint(1, 3))], 2, 2)
        add("BYTE", [f"gb{k}" for k in range(r.randint(1, 2))], 1, 2)
        add("BYTE1", [f"gc{k}" for k in range(r.randint(1, 3))], 1, 1)
        if r.random() < 0.5:
            add("LONG", [f"gl{len([v for v in self.globals if v.size == 4])}"], 4, 2)
        off = -(-off // 2) * 2
        decls.items.append(Line("LONG\tgarr[16]"))
        return decls

    # ---------------------------------------------------------------- functions
    def ownfunc(self, k, nparams=None):
        """An own function; a long parameter list when nparams is given."""
        r = self.r
        name = f"fn{k}"
        if nparams is None:
            nparams = r.randint(0, 4)
        sizes = [r.choice([1, 2, 4]) for _ in range(nparams)]
        params = [Var(f"p{j}", s, True, "param") for j, s in enumerate(sizes)]
        head = f"{name}(" + ", ".join(p.name + self.sfx(p.size) for p in params) + ") {"
        decls = Seq()
        regs = []
        if r.random() < 0.5:
            regs = r.sample(["d1", "d2", "d3", "d4", "d5", "a0", "a1", "a4"], r.randint(1, 3))
        locs = []
        frame = 0
        for j in range(r.randint(0, 3)):
            size = r.choice([1, 2, 4])
            kw, align = {1: ("BYTE", 2), 2: ("WORD", 2), 4: ("LONG", 2)}[size]
            if size == 1 and r.random() < 0.5:
                kw, align = "BYTE1", 1
            nm = r.choice(["l0", "l1", "l2", "cnt", "tmp"]) if r.random() < 0.7 else f"l{j}"
            if r.random() < 0.1:
                nm = r.choice(self.globals).name  # a frame variable named like a global
            if nm in [v.name for v in locs] or nm in [p.name for p in params]:
                continue
            count = r.choice([2, 3, 4]) if size > 1 and r.random() < 0.1 else 0
            frame += size * (count or 1)
            frame = -(-frame // align) * align
            # an array is a long by its name, whatever its elements
            locs.append(Var(nm, 4 if count else size, frame % 2 == 0, "local"))
            decls.items.append(Line(f"{kw}\t{nm}" + (f"[{count}]" if count else "")))
        self.scope = params + locs + [g for g in self.globals
                                      if g.name not in [v.name for v in params + locs]]
        self.infunc = name
        self.madeloop = False
        body = Seq()
        for v in locs:
            body.items.append(Line(f"\t{v.name} = {self.constant(v.size)}", "init"))
        body.items.extend(self.items(r.randint(3, 10)))
        if self.madeloop and "d6" not in regs:
            regs.append("d6")  # its loops count in d6, which the caller's loops own
        if regs:
            decls.items.insert(0, Line("SAVER\t" + self.reglist(regs)))
        for v in params + locs:
            body.items.append(self.printvar(v))
        body.items.append(Line(f"\td0 = {self.pick(self.rdregs() + [v.name for v in params + locs if v.size == 4] or ['d1'])}", "result"))
        self.infunc = None
        self.funcs.append((name, sizes, False))
        return Func(head, decls, body, name)

    def reglist(self, regs):
        """A SAVER list, with ranges (d1-d3) where registers follow each other."""
        regs = sorted(set(regs), key=lambda x: (x[0] != "d", x))
        parts = []
        for x in regs:
            if parts and parts[-1][-1][0] == x[0] and int(parts[-1][-1][1]) + 1 == int(x[1]) \
                    and self.chance(0.7):
                parts[-1].append(x)
            else:
                parts.append([x])
        return "/".join(p[0] if len(p) == 1 else f"{p[0]}-{p[-1]}" for p in parts)

    def recursive(self, k):
        """A function that calls itself n levels deep and returns n."""
        name = f"fn{k}"
        body = Seq([Line("\tacc = 0", "init"),
                    Block("\tn != 0 {", Seq([Line("\td1 = 0"), Line("\td1.w = n"), Line("\td1 -= 1"),
                                             Line(f"\tacc = {name}(d1)"), Line("\tacc += 1")])),
                    Line("\td0 = acc", "result")])
        self.funcs.append((name, [2], True))
        return Func(f"{name}(n.w) {{", Seq([Line("SAVER\td1"), Line("LONG\tacc")]), body, name)

    def mainfunc(self):
        r = self.r
        decls = Seq()
        locs = []
        frame = 0
        for j in range(r.randint(0, 3)):
            size = r.choice([1, 2, 4])
            kw, align = {1: ("BYTE", 2), 2: ("WORD", 2), 4: ("LONG", 2)}[size]
            if size == 1 and r.random() < 0.5:
                kw, align = "BYTE1", 1
            frame += size
            frame = -(-frame // align) * align
            v = Var(f"m{j}", size, frame % 2 == 0, "local")
            locs.append(v)
            decls.items.append(Line(f"{kw}\t{v.name}"))
        self.scope = locs + self.globals
        self.madeloop = False
        body = Seq()
        for d in DREGS + ["d6"]:
            body.items.append(Line(f"\t{d} = {self.constant(4)}", "init"))
        for a in AREGS:
            body.items.append(Line(f"\t{a} = {self.constant(4)}", "init"))
        body.items.append(Line("\ta2 = &garr", "init"))
        body.items.append(Line("\ta3 = &garr", "init"))
        for v in locs:
            body.items.append(Line(f"\t{v.name} = {self.constant(v.size)}", "init"))
        # now and then a long main, whose translation passes the output buffer's mark
        # (a flush) many times
        body.items.extend(self.items(r.randint(15, 45) if r.random() < 0.95 else r.randint(300, 600)))
        for d in DREGS + ["d6"]:
            body.items.append(Line(f"\tPutHex({d})", "print"))
        for a in AREGS + ["a2", "a3"]:
            body.items.append(Line(f"\tPutHex({a})", "print"))
        for v in locs + self.globals:
            body.items.append(self.printvar(v))
        body.items.append(Seq([Line("\ta2 = &garr", "print"),
                               Line("\tPutHex((a2)+)\n\tPutHex((a2)+)\n\tPutHex((a2)+)\n\tPutHex((a2)+)", "print")]))
        body.items.append(Line("\td0 = 0", "exit"))
        return Func("main() {", decls, body, "main")

    def printvar(self, v):
        if v.size == 4:
            return Line(f"\t{self.pick(['PutNum', 'PutHex'])}({v.name})", "print")
        if v.size == 2:
            return Line(f"\tPutMix(0, {v.name}, 0)", "print")
        return Line(f"\tPutByte({v.name})", "print")

    # ------------------------------------------------------------------- items
    def items(self, n):
        return [self.item() for _ in range(n)]

    def item(self):
        r = self.r
        kinds = [
            (self.assign, 20), (self.addsub, 14), (self.logic, 7), (self.shift, 7),
            (self.muldiv, 6), (self.branch, 6), (self.block, 7), (self.bittest, 4),
            (self.printcall, 7), (self.resultcall, 7), (self.owncall, 5),
            (self.memgroup, 6), (self.sequence, 9), (self.loop, 2), (self.refused, 2),
            (self.pushpop, 2), (self.textreg, 1), (self.plainline, 2), (self.deep, 0.1),
        ]
        if self.depth >= 2:
            kinds = [k for k in kinds if k[0] not in (self.block, self.branch, self.loop, self.deep)]
        if self.inloop:
            kinds = [k for k in kinds if k[0] != self.loop]
        total = sum(w for _, w in kinds)
        x = r.random() * total
        for f, w in kinds:
            x -= w
            if x < 0:
                return f()
        return kinds[0][0]()

    # a source operand of a statement whose destination has the given size
    def source(self, size):
        r = self.r
        k = r.random()
        if k < 0.3:
            return self.pick(self.rdregs())
        if k < 0.4:
            return self.pick(AREGS)
        if k < 0.65:
            v = self.var()
            return v.name if v else "d1"
        if k < 0.9:
            return self.constant(size)
        if k < 0.95:
            return "tbl" if r.random() < 0.7 else f"tbl+{r.choice([2, 4, 6])}"
        return self.absaddr()

    def absaddr(self):
        """A global read by its absolute address: a5 is 0, so its offset is its address."""
        vs = [v for v in self.globals if v.size == 4]
        v = self.pick(vs)
        return self.pick(["($%X)", "(%d)"]) % self.offset(v)

    def offset(self, v):
        off = 4
        for g in self.globals:
            align = 1 if g.name.startswith("gc") else 2
            off = -(-off // align) * align
            if g is v:
                return off
            off += g.size
        raise KeyError(v.name)

    def dest(self):
        """A destination: (text with any suffix, size the statement has, kind)."""
        r = self.r
        k = r.random()
        if k < 0.4:
            d = self.pick(self.wdregs())
            s = r.choice([4, 4, 4, 2, 1])
            return (d + ("" if s == 4 and r.random() < 0.8 else self.sfx(s)), s, "d")
        if k < 0.55:
            a = self.pick(AREGS)
            s = r.choice([4, 4, 2])
            return (a + ("" if s == 4 and r.random() < 0.8 else self.sfx(s)), s, "a")
        v = self.var()
        if v is None:
            return ("d1", 4, "d")
        if r.random() < 0.2:
            s = r.choice([x for x in (1, 2, 4) if x <= v.size] or [v.size])
            if s < v.size:
                return (v.name + self.sfx(s), s, "v")
        return (v.name, v.size, "v")

    def assign(self):
        r = self.r
        text, size, kind = self.dest()
        if kind == "a" and r.random() < 0.3:
            src = self.pick([self.constant(2), str(r.choice([0, 1, 5, 32767, 32768, 65535, 100000])),
                             "$" + format(r.choice([0x10, 0x1000, 0xFFFF, 0x7FFF]), "X"),
                             "&" + self.pick([g.name for g in self.globals])])
        elif kind == "v" and size == 4 and r.random() < 0.1:
            src = "&" + self.pick([g.name for g in self.globals])
        elif kind == "d" and r.random() < 0.08:
            src = "$" + format(self.offset(self.pick([v for v in self.globals if v.size == 4])), "X")
        elif kind == "d" and size == 4 and r.random() < 0.04:
            src = "&" + self.pick([g.name for g in self.globals])
        else:
            src = self.source(size)
        if r.random() < 0.05:
            src += " " + self.pick(["b", "w", "l"])   # a size word after the operands
        return Line(f"\t{text} = {src}", "assign")

    def addsub(self):
        r = self.r
        text, size, kind = self.dest()
        op = self.pick(["+=", "-=", "+=", "-=", "++", "--"])
        if op in ("++", "--"):
            return Line(f"\t{text} {op}", "addsub")
        if kind == "v":
            src = self.pick([self.pick(self.rdregs()), self.constant(size), self.smallconst(),
                             "#KB"])
        elif r.random() < 0.3:
            src = self.smallconst(1, 9) if r.random() < 0.7 else \
                self.pick(["-5", "0", "#KB"] + (["#$fffffffb"] if size == 4 else []))
        else:
            src = self.source(size)
        return Line(f"\t{text} {op} {src}", "addsub")

    def logic(self):
        r = self.r
        text, size, kind = self.dest()
        op = self.pick(["&=", "|=", "^="])
        if kind == "v" or op == "^=":
            src = self.pick([self.pick(self.rdregs()), self.constant(size), "#KB", "#KH"])
        else:
            src = self.source(size)
        return Line(f"\t{text} {op} {src}", "logic")

    def shift(self):
        r = self.r
        op = self.pick(["<<", ">>"])
        arith = " a" if r.random() < 0.4 else ""
        # qemu-m68k decodes the memory forms of asr and lsr by the wrong bit: memory
        # is shifted left only
        if r.random() < 0.2 and op == "<<":
            vs = self.evenvars((2,)) if r.random() < 0.8 else [v for v in self.scope if v.even]
            if vs:
                v = self.pick(vs)
                return Line(f"\t{v.name} {op} 1{arith}", "shift")
        d = self.pick(self.wdregs())
        s = r.choice([4, 4, 4, 2, 1])
        ds = d + ("" if s == 4 else self.sfx(s))
        k = r.random()
        if k < 0.6:
            cnt = self.notation(r.choice([1, 2, 7, 8, 9, 15, 16, 17, 20, 24, 31, r.randint(1, 31)]))
        elif k < 0.75:
            cnt = "#KS"
        else:
            cnt = self.pick(self.rdregs())
        return Line(f"\t{ds} {op} {cnt}{arith}", "shift")

    def muldiv(self):
        r = self.r
        d = self.pick(self.wdregs())
        s = r.choice([4, 4, 2])
        ds = d + ("" if s == 4 else self.sfx(s))
        signed = " s" if r.random() < 0.4 else ""
        if r.random() < 0.6:
            op = "*="
            k = r.random()
            if k < 0.5:
                src = self.notation(r.choice([0, 1, 2, 3, 5, 6, 7, 9, 10, 12, 13, 14, 17, 20, 24,
                                              100, 1000, 1024, 65535, 65536, 65537, r.randint(0, 300)]))
            elif k < 0.6:
                src = self.pick(["-3", "-256", "#KB"])
            else:
                src = self.pick(self.rdregs() + [v.name for v in self.evenvars((2, 4))] or ["d1"])
        else:
            op = "/="
            k = r.random()
            if k < 0.5:
                src = self.notation(r.choice([1, 2, 3, 7, 10, 100, 255, 1000, 32767, r.randint(1, 500)]))
            elif k < 0.6:
                src = self.pick(["-3", "#KB"])
            else:
                src = self.pick(self.rdregs() + [v.name for v in self.evenvars((2, 4))] or ["d1"])
        return Line(f"\t{ds} {op} {src}{signed}", "muldiv")

    def condition(self):
        """The text of a comparison before its branch words, and its words."""
        r = self.r
        op = self.pick(["=", "!=", ">=", "<=", ">", "<"])
        words = []
        if r.random() < 0.4:
            words.append("s")
        k = r.random()
        if k < 0.35:
            left = self.pick(self.rdregs())
            if r.random() < 0.3:
                words.append(self.pick(["b", "w"]))
            right = self.pick([self.constant(4), "0", self.pick(self.rdregs()),
                               self.pick([v.name for v in self.scope] or ["d1"]), "#KB", "tbl",
                               self.pick(AREGS), self.absaddr()])
        elif k < 0.5:
            left = self.pick(AREGS)
            if r.random() < 0.3:
                words.append("w")
            right = self.pick(["0", self.constant(2), self.pick(self.rdregs()), self.pick(AREGS),
                               str(r.randint(-5, 300)),
                               self.pick([v.name for v in self.scope if v.size > 1] or ["d1"])])
        else:
            v = self.var()
            left = v.name if v else "d1"
            right = self.pick(["0", "0", self.constant(v.size if v else 4), "#KA"])
        return f"{left} {op} {right}", words

    def branch(self):
        r = self.r
        cond, words = self.condition()
        lab = self.label()
        self.depth += 1
        body = self.items(r.randint(1, 4))
        self.depth -= 1
        w = words + [lab]
        r.shuffle(w)
        return Seq([Line(f"\t{cond} {' '.join(w)}", "branch")] + body + [self.target(lab)], "branch")

    def block(self):
        r = self.r
        cond, words = self.condition()
        self.depth += 1
        then = Seq(self.items(r.randint(1, 4)))
        if r.random() < 0.25:
            lab = self.label()
            then.items.append(Line(f"\t\tbra\t{lab}", "transfer"))
            after = Line(lab, "label")
        else:
            after = None
        els = Seq(self.items(r.randint(1, 3))) if r.random() < 0.5 else None
        self.depth -= 1
        if after is not None and els is None:
            then.items.pop()
            after = None
        w = words + ["{"]
        b = Block(f"\t{cond} {' '.join(w)}", then, els, "block")
        return Seq([b, after], "block") if after is not None else b

    def bittest(self):
        r = self.r
        if r.random() < 0.5:
            left = self.pick(self.rdregs())
            bit = self.pick([str(r.randint(0, 31)), self.pick(self.rdregs()), "#KS"])
        else:
            v = self.var()
            left = v.name if v else "d1"
            bit = self.pick([str(r.randint(0, 7)), self.pick(self.rdregs()), "#KS"])
        op = self.pick(["=", "!="])
        val = self.pick(["0", "1"])
        if r.random() < 0.5:
            lab = self.label()
            self.depth += 1
            body = self.items(r.randint(1, 3))
            self.depth -= 1
            return Seq([Line(f"\t{left}:{bit} {op} {val} {lab}", "bittest")] + body +
                       [self.target(lab)], "bittest")
        self.depth += 1
        then = Seq(self.items(r.randint(1, 3)))
        els = Seq(self.items(r.randint(1, 2))) if r.random() < 0.4 else None
        self.depth -= 1
        return Block(f"\t{left}:{bit} {op} {val} {{", then, els, "bittest")

    def deep(self):
        """Blocks nested deeper than 28 levels, once a limit of the block stack."""
        r = self.r
        n = r.randint(29, 40)
        inner = Seq([Line(f"\t{self.pick(self.wdregs())} += {r.randint(1, 8)}", "deep")])
        for _ in range(n):
            cond = self.pick(["d1 = d1", "d6 >= 0", f"{self.pick(self.rdregs())} != #$7FFFFFFF"])
            els = Seq([Line(f"\t{self.pick(self.wdregs())} -= 1", "deep")]) if r.random() < 0.1 else None
            inner = Seq([Block(f"\t{cond} {{", inner, els, "deep")])
        return inner

    def loop(self):
        r = self.r
        lab = self.label()
        n = r.randint(1, 4)
        self.madeloop = True
        self.inloop = True
        self.depth += 1
        body = self.items(r.randint(1, 4))
        self.depth -= 1
        self.inloop = False
        start = Line(lab if r.random() < 0.5 else f"\t{lab}:", "label")
        if r.random() < 0.5:
            return Seq([Line(f"\td6 = {n}", "loop"), start] + body +
                       [Line("\td6 --", "loop"), Line(f"\td6 != 0 {lab}", "loop")], "loop")
        return Seq([Line(f"\td6 = {n - 1}", "loop"), start] + body +
                   [Line(f"\t\tdbra\td6,{lab}", "loop")], "loop")

    # ------------------------------------------------------------------- calls
    def argument(self, size):
        """An argument for a parameter of size bytes."""
        r = self.r
        k = r.random()
        if k < 0.3:
            return self.pick(self.rdregs())
        if k < 0.4 and size > 1:
            return self.pick(AREGS)
        if k < 0.7:
            vs = [v for v in self.scope if v.size >= size]
            if vs:
                v = self.pick(vs)
                if r.random() < 0.15 and v.size > size:
                    return v.name + self.sfx(size)
                return v.name
        if k < 0.75 and size == 4:
            return "&" + self.pick([g.name for g in self.globals])
        return self.constant(size)

    def arglist(self, args):
        r = self.r
        if not args:
            return "()"
        sep = ", " if r.random() < 0.8 else " "
        if len(args) > 2 and r.random() < 0.05:
            return "(" + ",\n\t\t".join(args) + ")"   # one argument a line
        if len(args) > 1 and r.random() < 0.2:
            k = r.randint(1, len(args) - 1)
            return "(" + sep.join(args[:k]) + ",\n\t\t" + ", ".join(args[k:]) + ")"
        return "(" + sep.join(args) + ")"

    def string(self):
        r = self.r
        if r.random() < 0.15:
            return self.pick(['"ok\\n"', '"x=\\t"', '""', '"\\n"'])  # texts the pool shares
        out = []
        for _ in range(r.randint(0, 12)):
            k = r.random()
            if k < 0.75:
                out.append(self.pick(PRINTABLE))
            elif k < 0.85:
                out.append("\\" + self.pick("ntrbfv"))
            elif k < 0.92:
                v = r.randint(1, 255) if r.random() < 0.9 else 0   # a NUL ends what PutStr prints
                out.append("\\x%02x" % v)
                out.append(self.pick("GHIJ ,."))
            else:
                v = r.randint(1, 255)
                out.append("\\%o" % v)
                out.append(self.pick("9 ,.abc"))
        if r.random() < 0.15:
            out.insert(0, self.pick(["x.w ", "key: ", "a.b ", "z.l "]))
        return '"' + "".join(out) + '\\n"'

    def printcall(self):
        r = self.r
        f = self.pick(["PutNum", "PutHex", "PutByte", "PutMix", "PutStr", "PutChar", "SumFive",
                       "PutNum", "PutHex", "PutMix"])
        if f == "PutStr":
            return Line(f"\tPutStr({self.string()})", "print")
        if f == "PutChar":
            return Line(f"\tPutChar({self.pick(['10', '65', chr(39) + 'z' + chr(39), '32'])})", "print")
        sizes = {"PutNum": [4], "PutHex": [4], "PutByte": [1], "PutMix": [1, 2, 4],
                 "SumFive": [4] * 5}[f]
        args = [self.argument(s) for s in sizes]
        line = Line(f"\t{f}{self.arglist(args)}", "print")
        if f == "SumFive":
            return Seq([line, Line("\tPutHex(d0)", "print")])
        return line

    def resultdest(self):
        r = self.r
        k = r.random()
        if k < 0.35:
            d = self.pick(self.wdregs())
            sfx = "" if r.random() < 0.85 else self.pick([".w", ".b"])
            return d + ("" if "dreg-suffix-result" in self.exclude else sfx)
        if k < 0.45:
            return self.pick(AREGS)
        v = self.var()
        if v is None:
            return "d1"
        if r.random() < 0.2 and v.size > 1:
            return v.name + self.sfx(self.pick([s for s in (1, 2) if s < v.size]))
        return v.name

    def resultcall(self):
        r = self.r
        f = self.pick(["GetWord", "GetLong", "GetByte", "Add3", "AllocBlock", "SumFive",
                       "SelectMode", "Add3"])
        sizes = {"GetWord": [], "GetLong": [], "GetByte": [], "Add3": [2, 2, 2],
                 "AllocBlock": [4], "SumFive": [4] * 5, "SelectMode": [2]}[f]
        args = [self.argument(s) for s in sizes]
        call = f + self.arglist(args)
        if r.random() < 0.15:
            return Line(f"\t{call}", "resultcall")
        return Line(f"\t{self.resultdest()} = {call}", "resultcall")

    def owncall(self):
        r = self.r
        if not self.funcs:
            return self.resultcall()
        name, sizes, deep = self.pick(self.funcs)
        args = [self.smallconst(0, 6) if deep else self.argument(s) for s in sizes]
        call = name + self.arglist(args)
        if r.random() < 0.4:
            amp = "&" if r.random() < 0.1 else ""
            return Line(f"\t{amp}{call}", "owncall")
        return Line(f"\t{self.resultdest()} = {call}", "owncall")

    def owncall_text(self):
        name, sizes, deep = self.pick(self.funcs)
        return name + self.arglist([self.smallconst(0, 6) if deep else self.argument(s) for s in sizes])

    # --------------------------------------------------------- memory operands
    def memgroup(self):
        """Statements on the array through a2 and a3, which the group points first."""
        r = self.r
        lines = [Line("\ta2 = &garr", "mem")]
        if r.random() < 0.5:
            lines.append(Line("\ta3 = &garr", "mem"))
            lines.append(Line(f"\ta3 += {r.choice([16, 32, 60])}", "mem"))
        for _ in range(r.randint(1, 4)):
            lines.append(self.memstmt())
        if r.random() < 0.2:
            # arguments are pushed from the last to the first: (a2)+ counts backwards
            f = self.pick(["SumFive((a2)+, (a2)+, 4(a2), (a2)+, (a2)+)", "Add3((a2)+, (a2)+, -2(a2))",
                           "PutMix(3(a2), (a2)+, (a2)+)"])
            lines.append(Line(f"\t{self.pick(['', 'd1 = '])}{f}", "mem"))
        return Seq(lines, "mem")

    def memoperand(self, size):
        r = self.r
        k = r.random()
        if k < 0.25:
            return "(a2)"
        if k < 0.45:
            step = size if size > 1 else 2
            return f"{r.randrange(0, 48, step)}(a2)"
        if k < 0.6:
            return "(a2)+"
        if k < 0.7:
            return self.pick(["-(a3)", "(a3)+", "(a3)"])
        if k < 0.85:
            return f"{r.randrange(0, 24, 2)}(a2,{self.pick(['d1', 'd2', 'd3'])}.{self.pick('wl')})"
        return f"-{r.randrange(2, 16, 2)}(a3)"

    def memstmt(self):
        r = self.r
        size = r.choice([1, 2, 4])
        m = self.memoperand(size)
        w = {1: "b", 2: "w", 4: "l"}[size]
        k = r.random()
        if "a2," in m:
            reg = m.split(",")[1][:2]
            pre = Line(f"\t{reg} = {r.randrange(0, 16, 2)}", "mem")
        else:
            pre = None
        if k < 0.35:
            src = self.pick([self.pick(self.rdregs()), self.constant(size), "0",
                             self.pick([v.name for v in self.scope if v.size == size] or ["d4"])])
            st = Line(f"\t{m} = {src} {w}", "mem")
        elif k < 0.55:
            d = self.pick(self.wdregs())
            st = Line(f"\t{d}{self.sfx(size)} = {m}", "mem")
        elif k < 0.7:
            op = self.pick(["+=", "-=", "&=", "|=", "^="])
            src = self.pick([self.pick(self.rdregs()), self.constant(size), self.smallconst()])
            st = Line(f"\t{m} {op} {src} {w}", "mem")
        elif k < 0.8:
            d = self.pick(self.wdregs())
            op = self.pick(["+=", "-=", "&=", "|=", "*=", "/="])
            if op in ("*=", "/="):
                st = Line(f"\t{d} {op} {m}", "mem")
            else:
                st = Line(f"\t{d}{self.sfx(size)} {op} {m}", "mem")
        elif k < 0.9:
            d = self.pick(self.rdregs())
            op = self.pick(["=", "!=", "<", ">=", "<=", ">"])
            lab = self.label()
            return Seq([x for x in (pre, Line(f"\t{d} {op} {m} {w} {lab}", "mem"),
                                    Line(f"\t{self.pick(self.wdregs())} += 1", "mem"),
                                    Line(lab, "label")) if x])
        elif k < 0.95:
            st = Line(f"\t{self.pick(['PutHex', 'PutNum'])}({m})", "mem") if size == 4 else \
                Line(f"\tPutMix({m if size == 1 else 0}, {m if size == 2 else 0}, 0)", "mem")
        elif k < 0.93:
            lab = self.label()
            if r.random() < 0.5:
                bit = self.pick([str(r.randint(0, 7)), self.pick(["d1", "d2", "d3"])])
                cond = f"{m}:{bit} {self.pick(['=', '!='])} {self.pick(['0', '1'])}"
            else:
                cond = f"{m} {self.pick(['=', '!=', '<', '>=', '<=', '>'])} {self.pick(['0', self.constant(size)])} {w}"
            return Seq([x for x in (pre, Line(f"\t{cond} {self.pick(['', 's '])}{lab}", "mem"),
                                    Line(f"\t{self.pick(self.wdregs())} += 1", "mem"),
                                    Line(lab, "label")) if x])
        elif k < 0.97:
            lab = self.label()
            op = self.pick(["=", "!=", "<", ">=", "<=", ">"])
            return Seq([Line(f"\t(a2)+ {op} (a3)+ {w} {self.pick(['', 's '])}{lab}", "mem"),
                        Line(f"\t{self.pick(self.wdregs())} += 1", "mem"), Line(lab, "label")])
        else:
            st = Line(f"\t{m} << 1 w", "mem")
        return Seq([pre, st]) if pre else st

    def plainline(self):
        """An instruction written through: it ends what tavik keeps about d7 and d0."""
        r = self.r
        a, b = r.sample(self.wdregs(), 2)
        return Line(self.pick([f"\t\tmove.l\t{self.pick(self.rdregs())},{a}", f"\t\tmoveq\t#{r.randint(-128, 127)},{a}",
                               f"\t\taddq.l\t#{r.randint(1, 8)},{a}", f"\t\tclr.w\t{a}", f"\t\text.l\t{a}",
                               f"\t\tswap\t{a}", f"\t\texg\t{a},{b}"]), "plain")

    def textreg(self):
        """A string's address in a register, printed, then the register set again (the
        address itself is known to the machine only)."""
        r = self.r
        reg = self.pick(AREGS + ["d1", "d2", "d3", "d4", "d5"] if not self.inloop else AREGS)
        text = "".join(self.pick(PRINTABLE.replace(" ", "")) for _ in range(r.randint(1, 8)))
        if r.random() < 0.1:
            text = text[:1] + " " + text[1:]   # refused: a statement's string holds no blank
        return Seq([Line(f'\t{reg} = "{text}\\n"', "text"), Line(f"\tPutStr({reg})", "text"),
                    Line(f"\t{reg} = {self.constant(4)}", "text")], "text")

    def pushpop(self):
        r = self.r
        k = r.random()
        if k < 0.4:
            src = self.pick([str(r.choice([1000, 5, -5, 40000, -40000, 32767])), self.pick(self.rdregs())])
            push = Line(f"\t-(sp) = {src}", "stack")
            size = 4
        elif k < 0.7:
            push = Line("\t-(sp) = 0", "stack")
            size = 1
        else:
            size = r.choice([2, 4])
            push = Line(f"\t-(sp) = {self.pick(self.rdregs())} {'w' if size == 2 else 'l'}", "stack")
        d = self.pick(self.wdregs())
        pop = Line(f"\t{d}{self.sfx(size)} = (sp)+", "stack")
        return Seq([push, pop], "stack")

    # --------------------------------------------------------------- sequences
    def sequence(self):
        r = self.r
        return self.pick([self.d7var, self.d7const, self.reuse, self.substitution,
                          self.wordres, self.leftout, self.overjump])()

    def longvar(self):
        """A long variable of the scope (frame names may hide every long global)."""
        vs = [v for v in self.scope if v.size == 4]
        return self.pick(vs).name if vs else "d1"

    def d7var(self):
        """A long variable tested against zero (loaded into d7), then read, written and
        read again around the events that end what d7 holds."""
        r = self.r
        x = self.longvar()
        lab = self.label()
        test = Line(f"\t{x} {self.pick(['<', '=', '!=', '>='])} 0 {lab}", "d7var")
        mid = []
        for _ in range(r.randint(1, 3)):
            k = r.random()
            d = self.pick(self.wdregs())
            if k < 0.3:
                mid.append(Line(f"\t{d} {self.pick(['=', '+=', '-='])} {x}", "d7var"))
            elif k < 0.45:
                mid.append(Line(f"\t{x} {self.pick(['+=', '=', '-='])} {self.pick([d, '5', '1000'])}", "d7var"))
            elif k < 0.55:
                mid.append(Line(f"\td7{self.pick(['', '', '.w', '.b'])} = {self.pick([d, '3', x])}", "d7var"))
            elif k < 0.62:
                mid.append(self.pick([Line("\t\tnop", "d7var"), self.plainline()]))
            elif k < 0.7:
                w = self.var((1, 2))
                if w:
                    l2 = self.label()
                    mid.append(Seq([Line(f"\t{w.name} = 0 {l2}", "d7var"), Line(l2, "label")]))
            elif k < 0.75:
                mid.append(Line(f"\t{x}.w = {self.pick([d, '7'])}", "d7var"))
            elif k < 0.8:
                # the multiply sequence copies its register into d7
                mid.append(Line(f"\t{d} *= {self.pick(['3', '5', '7', '9', '10'])}", "d7var"))
            elif k < 0.85:
                mid.append(Line(f"\t{self.pick(['PutNum', 'PutHex'])}({x})", "d7var"))
            elif k < 0.9:
                mid.append(Line(f"\t{self.pick(self.wdregs())} = {self.pick(['GetLong()', 'Add3(1, 2, 3)', 'GetWord()'])}", "d7var"))
            else:
                mid.append(Line(f"\t{x} < 0 {lab}", "d7var"))
        return Seq([test] + mid + [Line(lab, "label"),
                                   Line(f"\t{self.pick(self.wdregs())} = {x}", "d7var")], "d7var")

    def d7const(self):
        r = self.r
        c = self.notation(r.randint(-128, 127))
        out = []
        for _ in range(r.randint(2, 4)):
            k = r.random()
            if k < 0.5:
                out.append(Line(f"\t{self.longvar()} {self.pick(['=', '+=', '&=', '|='])} {c}", "d7const"))
            elif k < 0.7:
                out.append(Line(f"\t{self.pick(self.wdregs())} {self.pick(['+=', '-=', '^='])} {c}", "d7const"))
            elif k < 0.8:
                out.append(Line(f"\td7 = {self.pick(self.rdregs())}", "d7const"))
            elif k < 0.85:
                l2 = self.label()
                out.append(Seq([Line(f"\t{self.pick(self.rdregs())} = {c} {l2}", "d7const"), Line(l2, "label")]))
            elif k < 0.93:
                # the pushes of a call load their quick constants into d7 too
                out.append(Line(f"\tPutMix({self.pick([c, '1', '5'])}, {self.pick([c, '5'])}, {self.pick(self.rdregs())})", "d7const"))
            else:
                out.append(Line("\t\tnop", "d7const"))
        return Seq(out, "d7const")

    def reuse(self):
        """A call result stored, then passed on the next line."""
        r = self.r
        f = self.pick(["GetWord", "GetLong", "GetByte", "Add3(1, 2, 3)", "AllocBlock(d1)",
                       "SumFive(1, 2, 3, 4, 5)"])
        if "(" not in f:
            f += "()"
        v = self.var()
        if v is None:
            return self.resultcall()
        dst = v.name
        if r.random() < 0.3 and v.size > 1:
            dst += self.sfx(self.pick([s for s in (1, 2) if s < v.size]))
        pf = {4: self.pick(["PutNum", "PutHex"]), 2: "PutMix(0, {}, 0)", 1: "PutByte"}
        if v.size == 4:
            use = f"{pf[4]}({v.name})"
        elif v.size == 2:
            use = self.pick([pf[2].format(v.name), f"PutByte({v.name})"])
        else:
            use = f"PutByte({v.name})"
        if r.random() < 0.3:
            use = f"PutMix({self.pick([v.name if v.size >= 1 else '0', '1'])}, {v.name if v.size >= 2 else 0}, {v.name if v.size == 4 else 0})"
        return Seq([Line(f"\t{dst} = {f}", "reuse"), Line(f"\t{use}", "reuse")], "reuse")

    def substitution(self):
        r = self.r
        f = self.pick(["Add3(100, 150, 11)", "AllocBlock(d1)", "GetLong()", "GetWord()", "GetByte()",
                       f"Add3({self.pick(self.rdregs())}, 1, 2)",
                       f"AllocBlock({self.pick(self.rdregs())})"])
        v = self.var((2,)) if "Alloc" in f and r.random() < 0.7 else self.var()
        if v is None:
            return self.resultcall()
        lab = self.label()
        cmp = f"\t{v.name} {self.pick(['<=', '>', '=', '!=', '<', '>='])} {self.pick(['261', '-5', '1', '100000', '0'])} {self.pick(['s ', ''])}{lab}"
        return Seq([Line(f"\t{v.name} = {f}", "subst"), Line(cmp, "subst"),
                    Line(f"\t{self.pick(self.wdregs())} += 1", "subst"), Line(lab, "label")], "subst")

    def wordres(self):
        r = self.r
        out = [Line(f"\t{self.pick(['GetWord()', 'GetByte()', 'Add3(1, 2, 3)', 'SelectMode(7)'])}", "wordres")]
        for _ in range(r.randint(1, 3)):
            k = r.random()
            if k < 0.3:
                out.append(Line(f"\t{self.pick(['PutNum', 'PutHex'])}(d0)", "wordres"))
            elif k < 0.5:
                x = self.longvar()
                out.append(Seq([Line(f"\t{x} = {self.pick(['GetLong()', 'GetWord()', 'SumFive(d0, 1, 2, 3, 4)'])}", "wordres"),
                                Line(f"\t{self.pick(['PutNum', 'PutHex'])}({x})", "wordres")]))
            elif k < 0.6:
                out.append(Line(f"\tSumFive(d0, 0, 0, 0, 1)", "wordres"))
            elif k < 0.75:
                out.append(Line(f"\tPutMix(1, 2, d0)", "wordres"))
            elif k < 0.85 and self.funcs:
                out.append(self.owncall())
            else:
                out.append(self.printcall())
        return Seq(out, "wordres")

    def leftout(self):
        """A comparison with zero right after a call result was stored."""
        r = self.r
        v = self.var()
        if v is None:
            return self.resultcall()
        f = self.pick(["GetWord()", "GetLong()", "GetByte()", "Add3(d1, d2, 0)", "AllocBlock(d3)",
                       "SumFive(d1, d2, 0, 0, 0)"])
        lab = self.label()
        if r.random() < 0.25:
            # into a register: movea sets no flags, and d0 is tested at its own size
            reg = self.pick(AREGS + ["d1", "d2", "d5"])
            return Seq([Line(f"\t{reg} = {f}", "leftout"),
                        Line(f"\t{self.pick([reg, 'd0'])} {self.pick(['=', '!=', '<', '>='])} 0 {lab}", "leftout"),
                        Line(f"\t{self.pick(self.wdregs())} -= 1", "leftout"), Line(lab, "label")], "leftout")
        left = self.pick([v.name, v.name, "d0", f"{v.name}:{r.randint(0, 7)}", f"d0:{r.randint(0, 31)}"])
        op = self.pick(["=", "!=", "<", ">="]) if ":" not in left else self.pick(["=", "!="])
        cmp = f"\t{left} {op} 0 {lab}"
        return Seq([Line(f"\t{v.name} = {f}", "leftout"), Line(cmp, "leftout"),
                    Line(f"\t{self.pick(self.wdregs())} -= 1", "leftout"), Line(lab, "label")], "leftout")

    def overjump(self):
        """A branch over a stored call result to a label, then a use of the variable:
        control arriving at the label must not take the register for the variable."""
        r = self.r
        v = self.var((4,))
        if v is None:
            return self.resultcall()
        lab = self.label()
        return Seq([Line(f"\t{self.pick(self.rdregs())} {self.pick(['<', '>', '='])} {self.constant(4)} {lab}", "overjump"),
                    Line(f"\t{v.name} = {self.pick(['GetLong()', 'SumFive(1, 2, 3, 4, 5)', 'GetWord()'])}", "overjump"),
                    Line(lab if r.random() < 0.5 else f"\t{lab}:", "label"),
                    Line(f"\t{self.pick(['PutNum', 'PutHex'])}({v.name})", "overjump")], "overjump")

    # --------------------------------------------------------------- refusals
    def refused(self):
        """A statement the language refuses."""
        r = self.r
        w = [v for v in self.scope if v.size == 1]
        gw = [v for v in self.scope if v.size == 2]
        cands = [
            f"\t{self.pick(AREGS)}.b = {self.pick(self.rdregs())}",
            f"\t{self.pick(self.wdregs())}.b = {self.pick(AREGS)}",
            f"\t{self.pick(self.wdregs())}.b += 300",
            f"\t{self.pick(self.wdregs())}.w = 70000",
            "\td7 += 5",
            "\td7 *= 5",
            "\ttbl = d1",
            f"\t{self.pick(self.wdregs())} *= {w[0].name}" if w else "\td1 *= a0",
            f"\t{self.pick(self.wdregs())}.l /= {w[0].name}" if w else "\td1 /= a1",
            "\tPutByte(300)",
            "\tAdd3(-40000, 1, 2)",
            f"\tPutByte({self.pick(AREGS)})",
            f"\tPutNum({gw[0].name})" if gw else "\tPutNum(1, 2)",
            f"\t{w[0].name} << 1" if w else "\td1 << 0",
            f"\t{self.pick(self.wdregs())} += GetWord()",
            "\td1 << 32",
            f"\t{w[0].name} = AllocBlock(d1)" if w else "\td1 = AllocBlock()",
            "\tPutMix(1, 2)",
            f"\tgw0 = &gl0",
            f"\t{self.pick(self.wdregs())}:3 = 1",
            f"\tPutMix(0, {w[0].name}.w, 0)" if w else "\tPutMix(0, d1.w, a0.b)",
            f"\tPutNum({gw[0].name}.l)" if gw else "\tPutNum(gl0.b)",
            f"\t&{self.longvar()} = " + (self.owncall_text() if self.funcs else "GetLong()"),
        ]
        return Line(self.pick(cands), "refused")


def generate(seed, exclude=()):
    """The program of a seed, as a tree (see tree.py)."""
    return Gen(seed, exclude).program()


def build(seed, funcs, exclude=()):
    """The program of a seed with every statement whose outcome the machine does not fix
    taken out; returns (tree, text, prediction)."""
    top = generate(seed, exclude)
    for _ in range(400):
        text = render(top, seed)
        try:
            return top, text, model.predict(text, funcs, exclude)
        except (model.Hazard, model.Tangle) as h:
            node = leaf_at(top, h.line)
            if node is None or not remove(top, node):
                raise
    raise RuntimeError(f"seed {seed}: no program without hazards")
