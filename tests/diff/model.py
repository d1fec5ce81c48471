"""Reference model of tavik's source language.

It reads a program the way the translator reads it (the first pass for labels,
equates and function heads; then line by line: declarations, frames, statements,
blocks and calls), settles for every statement what it means (the operation
size, the instruction the language's rules choose, or the refusal with its code)
and then runs the program at the source level on a 68000 machine model
(m68k.py): operations at their size, narrow access to variables, frames below
a6, arguments pushed on a7, and the start-up's system functions. It predicts what
the program prints and which lines are refused. It never looks at what the
translator writes.

The d7 caches, result reuse, result substitution and a compare left out are
ways of writing the same meaning; the model has none of them. What the language
keeps on purpose is modelled: Wordres (an ext.l of d0 before a long push of d0
while a recent call returned a word), the own function's result taken as a word,
the shift and multiply sequences on the whole register, a '$' constant without
'#' as an address.
"""
import bisect
import re

import m68k
from m68k import Hazard, MASK, sx

OC_IMM, OC_AREG, OC_DREG, OC_POSTINC, OC_PCREL, OC_VAR, OC_SYMBOL = 0, 1, 2, 3, 4, 5, 6
OC_ABSADDR, OC_MEMORY, OC_DATALABEL, OC_STRING, OC_EQU, OC_PREDEC = 7, 8, 9, 10, 12, 13

(RF_NONE, RF_DATALT, RF_ALT, RF_MEMALT, RF_DATA, RF_ANY, RF_AREG, RF_DREG, RF_POSTINC,
 RF_MOVEQ, RF_IMM, RF_Q8, RF_ONE, RF_BIT32, RF_BIT8, RF_SHIFT) = range(16)
SR_OPERAND, SR_QUICK, SR_CMPREG, SR_ADDR, SR_LONG, SR_WORD, SR_BYTE = range(7)
(EF_PLAIN, EF_CLRAREG, EF_D7CONST, EF_SHIFTSEQ, EF_LEADISP, EF_LEAABS,
 EF_MULSHIFT) = range(7)
EF_ADDROF, EF_AREGTEST, EF_TSTLT, EF_TSTGE = 16, 17, 18, 19

E_ARG, E_OPERAND, E_SIZE, E_NOSIZE, E_BRACE, E_NOFUNC, E_ARGCOUNT = 1, 2, 3, 4, 5, 6, 7
MESSAGES = {
    "Illegal argument / Label not found": E_ARG,
    "Illegal operand": E_OPERAND,
    "Illegal size": E_SIZE,
    "Needs size argument": E_NOSIZE,
    "Brace mismatch": E_BRACE,
    "Function not found": E_NOFUNC,
    "Function argument count incorrect": E_ARGCOUNT,
}

OPTAB = ["=", "!=", ">=", "<=", ">", "<", "+=", "-=", "--", "++", "&=", "|=", "^=",
         "<<", ">>", "*=", "/="]
TRANSFERS = ("jmp", "bra", "bra.s", "rts", "rte", "rtd", "rtr")
SELTAB = {160: 2304, 161: 2305, 162: 2307}
STEPLIMIT = 200000


class Unsupported(Exception):
    """A construct the model does not know: the generator must not write it."""


class Tangle(Unsupported):
    """A refused statement where its refusal changes the program around it: one that
    would open a block (the braces no longer pair), or one right before a block's end
    (a refused statement leaves its indent, and the block's label would follow on
    that line, where the assembler takes it for an instruction)."""

    def __init__(self, line):
        super().__init__(f"refused statement at line {line} tangles its block")
        self.line = line


class Excluded(Tangle):
    """A construct a run leaves out (--exclude) while a translator fault in it is open."""


class Refused(Exception):
    def __init__(self, code):
        super().__init__(code)
        self.code = code


def blank(c):
    return c <= " "


def symbol(s):
    return re.fullmatch(r"[A-Za-z_.][A-Za-z0-9_.$]*", s) is not None


def declkw(w):
    m = re.fullmatch(r"(BYTE|WORD|LONG)([0-9]?)", w)
    if not m:
        return None
    return {"BYTE": 1, "WORD": 2, "LONG": 4}[m.group(1)], m.group(2)


def readfuncs(path):
    """The system-call table: name -> (result descriptor, call number, sizes)."""
    table = {}
    with open(path, "rb") as f:
        for i, raw in enumerate(f.read().split(b"\n")):
            if b"\0" not in raw or i >= 1013:
                continue
            name, rest = raw.split(b"\0", 1)
            nums = [int(x) for x in rest.split()]
            table[name.decode()] = nums
    return table


# --------------------------------------------------------------------- strings

def strbytes(lit):
    """The bytes of a string literal (the text after the opening quote, closing quote
    included) as the constant pool writes them, and the length of the literal."""
    out = bytearray()
    i = 0
    while True:
        c = lit[i]
        if c == '"':
            return bytes(out), i + 1
        if c == "\n":
            raise Unsupported("unclosed string")
        if c == "\\":
            e = lit[i + 1]
            if e in "\\'\"":
                raise Unsupported("quote or backslash escape")  # the assembler reads them otherwise
            i += 2
            if e in "bfnrtv":
                out.append({"b": 8, "f": 12, "n": 10, "r": 13, "t": 9, "v": 11}[e])
            elif "0" <= e <= "7":
                j = i - 1
                v = 0
                while j < len(lit) and lit[j].isdigit():
                    if lit[j] <= "7":
                        v = v * 8 + int(lit[j])
                    else:
                        break
                    j += 1
                while j < len(lit) and lit[j].isdigit():  # every decimal digit is consumed
                    j += 1
                if v > 255:
                    raise Unsupported("octal escape above a byte")
                out.append(v)
                i = j
            elif e == "x":
                j = i
                while j < len(lit) and lit[j] in "0123456789abcdefABCDEF":
                    j += 1
                if j == i:
                    raise Unsupported("\\x without digits")
                v = int(lit[i:j], 16)
                if v > 255:
                    raise Unsupported("hex escape above a byte")
                out.append(v)
                i = j
            continue
        if c == "'":
            raise Unsupported("single quote in a string")
        out.append(ord(c))
        i += 1


# ------------------------------------------------------------------ operands

class Var:
    def __init__(self, name, size, base, off, total):
        self.name, self.size, self.base, self.off, self.total = name, size, base, off, total
        # base: 'a5' (off = address), 'local' (at a6 - off), 'param' (at a6 + off)


class Op:
    """An operand slot: the attributes classification gives, and what it stands for."""

    def __init__(self, text):
        self.text = text
        self.cls = OC_MEMORY
        self.size = 0
        self.value = 0      # signed 32-bit as classification stores it
        self.quick = False
        self.neg = False
        self.amp = False
        self.hash = False
        self.imm = ""
        self.num = None     # the number a constant stands for
        self.var = None
        self.bittext = None
        self.form = RF_NONE
        self.ea = None      # the parsed addressing form of a memory operand
        self.string = None  # the bytes of a string operand
        self.label = None   # (name, offset) of a data label or symbol


def s32(v):
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v >> 31 else v


MEMFORM = re.compile(
    r"(?:(?P<disp>-?\$?[0-9A-Fa-f]+))?\((?P<reg>a[0-7]|sp|SP)(?:,(?P<idx>[ad][0-7])\.(?P<isz>[wl]))?\)$")


def parsemem(text):
    """The addressing form of a memory operand text."""
    if text.startswith("-(") and text.endswith(")"):
        reg = text[2:-1]
        if re.fullmatch(r"a[0-7]|sp|SP", reg):
            return ("predec", 7 if reg.lower() == "sp" else int(reg[1]))
    if text.startswith("(") and text.endswith(")+"):
        reg = text[1:-2]
        if re.fullmatch(r"a[0-7]|sp|SP", reg):
            return ("postinc", 7 if reg.lower() == "sp" else int(reg[1]))
    m = MEMFORM.match(text)
    if m:
        d = m.group("disp") or "0"
        neg = d.startswith("-")
        d = d.lstrip("-")
        disp = int(d[1:], 16) if d.startswith("$") else int(d)
        disp = -disp if neg else disp
        reg = m.group("reg")
        r = 7 if reg.lower() == "sp" else int(reg[1])
        idx = None
        if m.group("idx"):
            idx = (m.group("idx")[0], int(m.group("idx")[1]), 2 if m.group("isz") == "w" else 4)
        return ("disp", r, disp, idx)
    return None


class Model:
    def __init__(self, source, funcs):
        self.src = source
        self.funcs = funcs
        self.lines = source.split("\n")
        self.refusals = {}      # line -> set of codes any of which is right
        self.lbuf, self.dlbuf, self.eqbuf = set(), {}, {}
        self.protos = {}        # own function -> parameter sizes
        self.head = []          # the lines before the first function head
        self.globals = {}
        self.gorder = []
        self.framesize = 0
        self.a5open = False
        self.functions = {}
        self.fn = None          # the function being read
        self.wordres = 0
        self.nlabels = 0        # labels the model makes for blocks
        self.counted = 0        # lines that reach the instruction field
        self.held = None        # the variable a call result was last stored into, and when
        self.exclude = set()
        self.strings = {}       # pooled string bytes -> address
        self.strnext = m68k.STRINGS
        self.tables = []        # (address, size, values) of data labels in the text
        self.tabnext = m68k.TABLES
        self.datahigh = 0
        self.firstpass()

    # ------------------------------------------------------------ first pass
    def firstpass(self):
        seenhead = False
        for raw in self.lines:
            line = raw.rstrip("\r")
            if not line or line[0] in ";*":
                if not seenhead:
                    self.head.append(line)
                continue
            toks = line.split()
            if not toks:
                if not seenhead:
                    self.head.append(line)
                continue
            if line[0].isalpha() or line[0] in "_.":
                w = toks[0]
                if declkw(w):
                    if not seenhead:
                        self.head.append(line)
                    continue
                if w.endswith(":"):
                    w = w[:-1]
                if len(toks) == 1 and "(" not in w:
                    self.lbuf.add(w)
                    continue
                if "(" in w:
                    seenhead = True
                    name = w.split("(")[0]
                    rest = line[line.index("(") + 1:]
                    sizes = []
                    for m in re.finditer(r"\.([bwl])", rest.split(")")[0]):
                        sizes.append({"b": 1, "w": 2, "l": 4}[m.group(1)])
                    self.protos.setdefault(name, sizes)
                    continue
                self.classlabel(w, toks[1] if len(toks) > 1 else "", line)
            elif line[0] <= " ":
                w = toks[0]
                if w.endswith(":") and symbol(w[:-1]):
                    self.classlabel(w[:-1], toks[1] if len(toks) > 1 else "", line)
            if not seenhead:
                self.head.append(line)

    def classlabel(self, name, word, line):
        d = re.match(r"[0-9A-Za-z]*", word).group(0).lower()
        if d in ("dc", "ds", "dcb"):
            self.dlbuf[name] = line
        elif d == "equ" or word == "=":
            self.eqbuf[name] = line.split(None, 2)[2].split(";")[0].strip()
        else:
            self.lbuf.add(name)

    def equvalue(self, name, depth=0):
        """The value of an equate, expressions of numbers, names, + and - included."""
        if depth > 20 or name not in self.eqbuf:
            raise Unsupported(f"equate {name}")
        text = self.eqbuf[name]
        total, sign = 0, 1
        for tok in re.findall(r"[+-]|[^+\-\s]+", text):
            if tok == "+":
                sign = 1
            elif tok == "-":
                sign = -1
            else:
                total += sign * self.number(tok, lambda nm: self.equvalue(nm, depth + 1))
        return total

    @staticmethod
    def number(tok, names):
        if tok.startswith("-"):
            return -Model.number(tok[1:], names)
        if tok.startswith("$"):
            return int(tok[1:], 16)
        if tok.startswith("@"):
            return int(tok[1:], 8)
        if tok.startswith("%"):
            return int(tok[1:], 2)
        if tok.isdigit():
            return int(tok)
        return names(tok)

    def foldable(self, name):
        """The equate search of a '#' name: the value text of a plain numeric equate
        in the source's head, or None."""
        for line in self.head:
            s = line.lstrip()
            if not s or s[0] != name[0]:
                continue
            parts = s.split(None, 1)
            if parts[0] != name or len(parts) < 2:
                continue
            rest = parts[1].lstrip()
            if not rest.startswith("e"):
                continue
            value = rest[3:].lstrip()
            if not value or any(ch in value[1:] for ch in "-+*(/'"):
                continue
            return value
        return None

    # ---------------------------------------------------------- classification
    def lookup(self, name):
        if self.fn is not None and name in self.fn.vars:
            return self.fn.vars[name]
        return self.globals.get(name)

    def classify(self, text, sizesfx=0, incall=False):
        o = Op(text)
        p = 0
        if text.startswith("#"):
            o.hash = True
            p = 1
        if text[p:p + 1] == "&":
            p += 1
            o.amp = not (text[p:p + 1].isdigit() or text[p:p + 1] in ("$", "-", "'"))
        if p < len(text) and (text[p].isalpha() or text[p] in "_."):
            m = re.match(r"[^:()]*", text[p:])
            name = m.group(0)
            after = text[p + len(name):p + len(name) + 1]
            if after == ":":
                o.bittext = text[p + len(name) + 1:]
                o.text = text[:p + len(name)]
            elif after == "(":
                if self.pcrel(text[p + len(name):]):
                    o.cls = OC_PCREL
                    raise Unsupported("pc-relative operand")
                o.cls = OC_MEMORY
                o.ea = parsemem(text[p + len(name):])
                raise Unsupported(f"named memory operand {text}")
            v = self.lookup(name)
            if v is not None:
                o.cls, o.var = OC_VAR, v
                o.size = sizesfx or v.size
                return o
            if re.fullmatch(r"[ad][0-7]", name):
                o.cls = OC_AREG if name[0] == "a" else OC_DREG
                o.size = 4
                return o
            if name in self.dlbuf:
                o.cls = OC_DATALABEL
                o.label = (name, 0)
                return o
            if o.hash:
                value = self.foldable(name)
                if value is not None:
                    return self.numeric(o, value, 0)
            if name in self.eqbuf:
                o.cls = OC_EQU
                o.num = self.equvalue(name)
                return o
            if name.lower() == "sp":
                o.cls, o.size = OC_AREG, 4
                return o
            if o.hash:
                raise Unsupported(f"unknown equate {name}")
            o.cls = OC_SYMBOL
            m = re.fullmatch(r"([A-Za-z_.][A-Za-z0-9_]*)\+([0-9]+)", name)
            if m and m.group(1) in self.dlbuf:
                o.label = (m.group(1), int(m.group(2)))
                return o
            raise Unsupported(f"symbol {name}")
        if ":" in text[p:] and text[p:p + 1] in ("(", "-") or re.match(r"[0-9$]+\(", text[p:]):
            # a bit number behind a parenthesized operand
            head, _, bit = text.partition(":")
            if bit and head.endswith(")"):
                o.bittext = bit
                o.text = text = head
        if p < len(text) and text[p] == '"':
            o.cls = OC_STRING
            if not incall and (len(text) < p + 2 or not text.endswith('"') or text.endswith('\\"')):
                o.string = None   # a statement's string ends at its first blank
            else:
                o.string, _ = strbytes(text[p + 1:] + "\n")
            return o
        return self.numeric(o, text, p)

    @staticmethod
    def pcrel(t):
        end = t.find(")")
        inner = t[1:end if end >= 0 else len(t)]
        for el in inner.split(","):
            m = re.search(r"[A-Za-z]", el)
            if m and el[m.start():m.start() + 2] in ("PC", "pc"):
                return True
        return False

    def numeric(self, o, text, p):
        p0 = p
        kind = None
        minus = False
        c = text[p:p + 1]
        if c == "-":
            minus = True
            p += 1
            if text[p:p + 1].isdigit():
                kind = "dec"
                o.neg = True
        elif c.isdigit():
            kind = "dec"
        elif c == "$":
            kind = "hex"
            p += 1
        elif c == "@":
            kind = "oct"
            p += 1
        elif c == "'":
            p += 1
            v = 0
            k = 0
            while p < len(text) and text[p] != "'" and k < 4:
                v = (v << 8) + ord(text[p])
                p += 1
                k += 1
            return self.complete(o, "chr", v & 0xFFFFFFFF, "")
        elif c == "%":
            digits = re.match(r"[^\s]*", text[p + 1:]).group(0)
            v = 0
            w = 1
            for ch in reversed(digits):
                if ch == "1":
                    v += w
                elif ch != "0":
                    raise Refused(E_OPERAND)
                w *= 2
            return self.complete(o, "bin", v & 0xFFFFFFFF, "")
        if kind is None:
            return self.paren(o, text, p, minus)
        pat = {"dec": r"[0-9]*", "hex": r"[0-9A-Fa-f]*", "oct": r"[0-7]*"}[kind]
        digits = re.match(pat, text[p:]).group(0)
        if len(digits) > 19:
            raise Refused(E_OPERAND)
        base = {"dec": 10, "hex": 16, "oct": 8}[kind]
        v = int(digits, base) & 0xFFFFFFFF if digits else 0
        q = p + len(digits)
        nxt = text[q:q + 1]
        if nxt == "(":
            o.cls = OC_PCREL if self.pcrel(text[q:]) else OC_MEMORY
            if o.cls == OC_PCREL:
                raise Unsupported("pc-relative operand")
            o.ea = parsemem(text[p0:])
            if o.ea is None:
                raise Unsupported(f"memory form {text}")
            return o
        if nxt and not blank(nxt):
            raise Refused(E_OPERAND)
        if kind == "hex" and not digits:
            raise Refused(E_OPERAND)
        return self.complete(o, kind, v, digits)

    def complete(self, o, kind, v, digits):
        o.cls = OC_IMM
        if kind == "hex":
            o.imm = ("#$" if o.hash else "$") + digits
        else:
            o.imm = "#" + ("-" if o.neg else "") + str(s32(v))
        if o.neg:
            if v > 32768:
                o.size = 4
            elif v > 128:
                o.size = 2
            else:
                o.size, o.quick = 1, True
            o.value = -v if v <= 128 else s32(v)
            o.num = -v
        else:
            o.size = 4 if v > 65535 else 2 if v > 255 else 1
            o.quick = (v <= 127 or v >= 0xFFFFFF80) and not o.imm.startswith("$")
            o.value = s32(v)
            o.num = v if kind == "hex" else s32(v) if kind == "dec" else v
        return o

    def paren(self, o, text, p, minus):
        t = text[p:]
        if not t.startswith("("):
            raise Unsupported(f"operand {text}")
        if self.pcrel(t):
            raise Unsupported("pc-relative operand")
        if re.match(r"\(a[0-7]", t):
            o.cls = OC_POSTINC if t[4:5] == "+" else OC_MEMORY
        if t[1:3] in ("SP", "sp"):
            o.cls = OC_PREDEC if minus else OC_POSTINC if t[4:5] == "+" else OC_MEMORY
        if t[1:2] == "$" or t[1:2].isdigit():
            o.cls = OC_ABSADDR
            inner = t[1:t.index(")")]
            o.ea = ("abs", int(inner[1:], 16) if inner.startswith("$") else int(inner))
            return o
        o.ea = parsemem(text)
        if o.ea is None:
            raise Unsupported(f"memory form {text}")
        return o

    # ------------------------------------------------------------------ sizes
    @staticmethod
    def opsize(rule, sizesfx, o0, o1):
        if rule == SR_LONG:
            return 4
        if rule == SR_WORD:
            return 2
        if rule == SR_BYTE:
            return 1
        if sizesfx:
            b = sizesfx
        else:
            s0 = o0.size
            s1 = o1.size if o1 is not None else 0
            if s0 == 0 and s1 == 0:
                return -1
            if s0 == 0:
                b = s1
            elif s1 == 0:
                b = s0
            elif o1.cls == OC_VAR and o0.cls == OC_VAR:
                b = min(s0, s1)
            elif o1.cls in (OC_VAR, OC_DATALABEL):
                b = s1
            else:
                b = s0
        if rule == SR_OPERAND:
            return b
        if b in (2, 4):
            return b
        if rule == SR_ADDR or (rule == SR_QUICK and o0.cls == OC_AREG) or \
                (rule == SR_CMPREG and o1 is not None and o1.cls == OC_AREG):
            return 0
        return 1

    @staticmethod
    def passes(form, o):
        if o is None:
            return True
        c = o.cls
        immediate = c == OC_IMM and not o.imm.startswith("$")

        def numeric(lo, hi):
            return c == OC_EQU or (immediate and not o.neg and lo <= o.value <= hi)
        if form == RF_NONE or form == RF_ANY:
            return True
        if form == RF_DATALT:
            return c not in (OC_AREG, OC_PCREL, OC_IMM)
        if form == RF_ALT:
            return c not in (OC_PCREL, OC_IMM)
        if form == RF_MEMALT:
            return c not in (OC_AREG, OC_DREG, OC_PCREL, OC_IMM)
        if form == RF_DATA:
            return c != OC_AREG
        if form == RF_AREG:
            return c in (OC_AREG, OC_POSTINC)
        if form == RF_DREG:
            return c == OC_DREG
        if form == RF_POSTINC:
            return c == OC_POSTINC
        if form == RF_MOVEQ:
            return c == OC_EQU or (immediate and o.quick)
        if form == RF_IMM:
            return c == OC_EQU or immediate
        if form == RF_Q8:
            return numeric(1, 8)
        if form == RF_ONE:
            return numeric(1, 1)
        if form == RF_BIT32:
            return numeric(-(1 << 31), 31)
        if form == RF_BIT8:
            return numeric(-(1 << 31), 7)
        if form == RF_SHIFT:
            return numeric(1, 31)
        raise AssertionError(form)

    # ----------------------------------------------------------- generators
    @staticmethod
    def newplan(**kw):
        p = {"mnem": None, "rule": SR_OPERAND, "f0": RF_NONE, "f1": RF_NONE, "f2": RF_NONE,
             "ef": EF_PLAIN, "oneop": False, "srconly": False, "addrword": False, "immsfx": ""}
        p.update(kw)
        return p

    def genassign(self, o0, o1, size, sizesfx):
        P = self.newplan
        if o1.amp:
            return P(rule=SR_LONG, f0=RF_ALT, ef=EF_ADDROF)
        if o0.cls == OC_AREG:
            if o1.cls == OC_IMM and not o1.neg and o1.value > 0:
                return P(mnem="lea", rule=SR_LONG, f0=RF_AREG, ef=EF_LEAABS,
                         immsfx=".w" if o1.value <= 32767 else "")
            p = P(mnem="lea" if o1.cls == OC_STRING else "movea", rule=SR_ADDR, f0=RF_AREG)
            if o1.cls == OC_IMM and o1.value == 0:
                p["ef"] = EF_CLRAREG
            return p
        if o0.cls == OC_DREG and o1.cls == OC_IMM and o1.quick and size == 4:
            return P(mnem="moveq", rule=SR_LONG, f0=RF_ALT, f1=RF_MOVEQ)
        if o0.cls != OC_DREG:
            if o1.cls == OC_IMM and o1.value == 0 and o0.cls not in (OC_PCREL, OC_IMM) and \
                    not (o0.cls == OC_VAR and size == 4):
                return P(mnem="clr", f0=RF_DATALT, oneop=True)
            if o0.cls == OC_PREDEC and o1.cls == OC_IMM and sizesfx in (0, 4):
                return P(mnem="pea", rule=SR_LONG, srconly=True)
        return P(mnem="move", rule=SR_QUICK, f0=RF_DATALT,
                 ef=EF_D7CONST if size == 4 and o1.quick else EF_PLAIN)

    def genaddsub(self, opi, o0, o1, size):
        P = self.newplan
        add = opi in (6, 9)
        if opi in (8, 9):
            return P(mnem="addq" if add else "subq", rule=SR_QUICK, f0=RF_ALT, oneop=True,
                     addrword=True)
        if o1.cls == OC_IMM and not o1.neg and 1 <= o1.value <= 8:
            return P(mnem="addq" if add else "subq", rule=SR_QUICK, f0=RF_ALT, f1=RF_Q8,
                     addrword=True)
        if o0.cls == OC_AREG:
            p = P(mnem="adda" if add else "suba", rule=SR_ADDR, f0=RF_AREG)
            if size == 4 and o1.cls == OC_IMM:
                k = o1.num if o1.neg else o1.value
                d = k if add else -k
                if -32768 <= d <= 32767:
                    p.update(mnem="lea", rule=SR_LONG, ef=EF_LEADISP, disp=d)
            return p
        if o1.cls == OC_IMM:
            if size == 4 and o1.quick:
                return P(mnem="add" if add else "sub", f0=RF_DATALT, f1=RF_IMM, ef=EF_D7CONST)
            return P(mnem="addi" if add else "subi", f0=RF_DATALT, f1=RF_IMM)
        if o0.cls == OC_DREG:
            return P(mnem="add" if add else "sub", f0=RF_DREG)
        if o1.cls == OC_DREG:
            return P(mnem="add" if add else "sub", f0=RF_MEMALT, f1=RF_DREG)
        raise Refused(E_OPERAND)

    def genlogic(self, opi, o0, o1, size):
        P = self.newplan
        m = {10: "and", 11: "or", 12: "eor"}[opi]
        num = o1.cls in (OC_IMM, OC_EQU)
        if opi == 12:
            if not num:
                return P(mnem="eor", f0=RF_DATALT, f1=RF_DREG)
        elif not num:
            if o0.cls == OC_DREG:
                return P(mnem=m, f0=RF_DREG, f1=RF_DATA)
            return P(mnem=m, f0=RF_MEMALT, f1=RF_DREG)
        if size == 4 and o1.cls == OC_IMM and o1.quick:
            return P(mnem=m, f0=RF_DATALT, f1=RF_IMM, ef=EF_D7CONST)
        return P(mnem=m + "i", f0=RF_DATALT, f1=RF_IMM)

    def genshift(self, opi, o0, o1, arith):
        P = self.newplan
        left = opi == 13
        m = ("asl" if arith else "lsl") if left else ("asr" if arith else "lsr")
        if o1.cls == OC_DREG:
            return P(mnem=m, f0=RF_DREG, f1=RF_DREG)
        if o0.cls == OC_DREG:
            return P(mnem="lsl" if left else m, f0=RF_DREG, f1=RF_SHIFT, ef=EF_SHIFTSEQ)
        if o1.cls == OC_IMM and o1.value == 1:
            return P(mnem=m, rule=SR_WORD, f0=RF_MEMALT, f1=RF_ONE, oneop=True, memshift=True)
        raise Refused(E_OPERAND)

    @staticmethod
    def mulplan(k):
        """The shift plan for a multiplier: (s, c, subtract) or None."""
        k &= 0xFFFFFFFF
        p, s = 2, 1
        for _ in range(16):
            if k <= p:
                break
            p, s = p * 2, s + 1
        else:
            return None
        cands = [(p, s), (p // 2, s - 1)]
        found = []
        for q, sh in cands:
            if k == q:
                return (sh, 0, False)
            c = None
            sub = False
            if q >= 4:
                for j in (1, 2, 3):
                    if k == q - j:
                        c, sub = j, True
                        break
            if c is None:
                for j in (1, 2, 3):
                    if k == q + j:
                        c, sub = j, False
                        break
            found.append((sh, c, sub, 2 * sh + 8 * c + 8 if c is not None else 127))
        if found[0][1] is None and found[1][1] is None:
            return None
        pick = 1 if found[0][3] >= found[1][3] else 0
        sh, c, sub, _ = found[pick]
        return (sh, c, sub)

    def genmul(self, o0, o1, signed):
        P = self.newplan
        if o1.cls == OC_IMM and not o1.neg and not o1.imm.startswith("$"):
            plan = self.mulplan(o1.value)
            if plan is not None:
                return P(mnem="mulshift", rule=SR_ADDR, f0=RF_DREG, ef=EF_MULSHIFT, plan=plan)
        return P(mnem="muls" if signed else "mulu", rule=SR_WORD, f0=RF_DREG, f1=RF_DATA)

    def gendiv(self, o0, o1, signed):
        return self.newplan(mnem="divs" if signed else "divu", rule=SR_WORD, f0=RF_DREG, f1=RF_DATA)

    def gencompare(self, opi, o0, o1, o2, size):
        P = self.newplan
        if o0.bittext is not None:
            if opi not in (0, 1):
                raise Refused(E_OPERAND)
            t = o1.text
            if not (t.startswith("1") or t.startswith("0")):
                raise Refused(E_OPERAND)
            invert = t.startswith("1")
            if o0.cls == OC_DREG:
                f2 = RF_BIT32 if o2.cls == OC_IMM else RF_DREG
                return P(mnem="btst", rule=SR_LONG, f0=RF_DREG, f2=f2, invert=invert)
            f2 = RF_BIT8 if o2.cls == OC_IMM else RF_DREG
            return P(mnem="btst", rule=SR_BYTE, f0=RF_ANY, f2=f2, invert=invert)
        if o0.cls == OC_AREG:
            if o1.cls == OC_IMM and o1.value == 0 and opi in (0, 1) and size == 4:
                return P(mnem="aregtest", rule=SR_LONG, ef=EF_AREGTEST)
            if size == 4 and o1.cls == OC_IMM and o1.quick:
                return P(mnem="cmpa", rule=SR_LONG, f0=RF_AREG, ef=EF_D7CONST)
            return P(mnem="cmpa", rule=SR_ADDR, f0=RF_AREG)
        if o0.cls == OC_POSTINC and o1.cls == OC_POSTINC:
            return P(mnem="cmpm", f0=RF_POSTINC, f1=RF_POSTINC)
        if o1.cls in (OC_IMM, OC_EQU):
            if o1.cls == OC_IMM and o1.value == 0 and opi in (0, 1, 2, 5) and \
                    o0.cls not in (OC_PCREL, OC_IMM):
                ef = EF_TSTLT if opi == 5 else EF_TSTGE if opi == 2 else EF_PLAIN
                return P(mnem="tst", f0=RF_DATALT, f1=RF_BIT8, oneop=True, ef=ef)
            if size == 4 and o0.cls == OC_DREG and o1.cls == OC_IMM and o1.quick:
                return P(mnem="cmp", rule=SR_LONG, f0=RF_DREG, ef=EF_D7CONST)
            return P(mnem="cmpi", f0=RF_DATALT, f1=RF_IMM)
        if o0.cls == OC_DREG:
            return P(mnem="cmp", rule=SR_CMPREG, f0=RF_DREG)
        raise Refused(E_OPERAND)

    @staticmethod
    def branchmnem(opi, ef, signed):
        """The branch taken when the comparison holds."""
        if opi == 0:
            return "beq"
        if opi == 1:
            return "bne"
        if opi == 2:
            return "bpl" if ef == EF_TSTGE else "bge" if signed else "bcc"
        if opi == 3:
            return "ble" if signed else "bls"
        if opi == 4:
            return "bgt" if signed else "bhi"
        return "bmi" if ef == EF_TSTLT else "blt" if signed else "bcs"

    # ------------------------------------------------------------- refusals
    @staticmethod
    def fitvalue(o):
        """The number a constant stands for when its fit in a size is judged: its value
        as the signed 32-bit number classification keeps ($FFFFFFFF is -1)."""
        return o.num if o.neg else o.value

    def settle(self, opi, o0, o1, o2, sizesfx, words):
        """The plan of a statement with its operation size; Refused when tavik must
        refuse it (the codes any of which is right)."""
        codes = set()
        brk = words["brk"]
        if brk and opi > 5:
            codes.add(E_ARG)
        pre = self.opsize(SR_OPERAND, sizesfx, o0, o1)
        try:
            if opi == 0 and not brk:
                if o0.bittext is not None:
                    raise Refused(E_OPERAND)
                P = self.genassign(o0, o1, pre, sizesfx)
            elif opi <= 5:
                P = self.gencompare(opi, o0, o1, o2, pre)
            elif opi <= 9:
                P = self.genaddsub(opi, o0, o1, pre)
            elif opi <= 12:
                P = self.genlogic(opi, o0, o1, pre)
            elif opi <= 14:
                P = self.genshift(opi, o0, o1, words["arith"])
            elif opi == 15:
                P = self.genmul(o0, o1, words["signed"])
            else:
                P = self.gendiv(o0, o1, words["signed"])
        except Refused as r:
            codes.add(r.code)
            raise Refused(codes)
        if not all(self.passes(f, o) for f, o in ((P["f0"], o0), (P["f1"], o1), (P["f2"], o2))):
            codes.add(E_OPERAND)
        size = self.opsize(P["rule"], sizesfx, o0, o1)
        if size == 0:
            codes.add(E_SIZE)
        if size == -1:
            codes.add(E_NOSIZE)
        if codes:
            raise Refused(codes)
        P["size"] = size
        # the refusals settled beyond the form and size checks
        if o0.bittext is not None and P["mnem"] != "btst":
            codes.add(E_OPERAND)
        compare = opi <= 5 and (opi != 0 or brk)
        writes = not P["srconly"] and o0.bittext is None and not compare
        if o0.cls in (OC_DATALABEL, OC_SYMBOL) and not o0.amp and \
                (writes or P["mnem"] in ("tst", "cmpi")):
            codes.add(E_OPERAND)
        d7 = o0.cls == OC_DREG and o0.text == "d7"
        if d7 and (P["ef"] == EF_D7CONST or (P["ef"] == EF_MULSHIFT and P["plan"][1])):
            codes.add(E_OPERAND)
        if o1 is not None and o1.amp and (size != 4 or sizesfx not in (0, 4) or o0.size not in (0, 4)):
            codes.add(E_SIZE)
        if (size == 1 or sizesfx == 1) and (o0.cls == OC_AREG or (o1 is not None and o1.cls == OC_AREG)):
            codes.add(E_SIZE)
        if o1 is not None and o1.cls == OC_IMM and not P["srconly"] and P["ef"] != EF_LEAABS \
                and not o1.imm.startswith("$"):
            v = self.fitvalue(o1)
            if size == 1 and not -128 <= v <= 255:
                codes.add(E_SIZE)
            if size == 2 and not -32768 <= v <= 65535:
                codes.add(E_SIZE)
        if P["mnem"] in ("mulu", "muls", "divu", "divs") and o1.cls == OC_VAR and o1.var.size == 1:
            codes.add(E_SIZE)
        if P.get("memshift") and o0.size not in (0, 2):
            codes.add(E_SIZE)
        for o in (o0, o1):
            if o is not None and o.cls == OC_VAR and (o.size > size or size < o.var.size) \
                    and o.var.size < size:
                codes.add(E_SIZE)   # narrow access never addresses below the variable
        if o1 is not None and o1.cls == OC_STRING and o1.string is None:
            codes.add(E_OPERAND)
        if codes:
            raise Refused(codes)
        return P

    # ----------------------------------------------------- the reading pass
    def refuse(self, n, codes):
        self.refusals[n] = set(codes) if not isinstance(codes, int) else {codes}
        if "{" in self.lines[n - 1].split(";")[0]:
            raise Tangle(n)
        for nxt in self.lines[n:]:
            t = nxt.strip()
            if not t or t[0] in ";*":
                continue
            if nxt[0] <= " " and t.startswith("}") and "e" not in t[1:]:
                raise Tangle(n)
            break

    def emitop(self, op):
        if self.fn is None:
            raise Unsupported("statement outside a function")
        self.fn.ops.append(op)

    def translate(self):
        self.tablesfromhead()
        i = 0
        while i < len(self.lines):
            n = i + 1
            raw = self.lines[i].rstrip("\r")
            i += 1
            if not raw.strip():
                continue
            c = raw[0]
            if c == "}":
                self.held = None
                self.endfunc(n)
                continue
            if c in ";*":
                continue
            label = None
            field = raw
            if c > " ":
                self.held = None   # a column-1 word: control may arrive from elsewhere
                toks = raw.split()
                w = toks[0]
                kw = declkw(w)
                if kw:
                    self.declare(n, kw, raw)
                    continue
                if w == "SAVER":
                    self.fn.saver = self.reglist(toks[1])
                    continue
                if "(" in w:
                    i = self.funchead(n, raw)
                    continue
                w = w[:-1] if w.endswith(":") else w
                if w in self.dlbuf or w in self.eqbuf:
                    continue
                if w not in self.lbuf:
                    raise Unsupported(f"column-1 word {w}")
                label = w
                field = raw[len(toks[0]):]
                if not field.strip():
                    self.emitop(("label", n, label))
                    continue
            field = field.lstrip()
            if field[:1] in (";", "*"):   # a comment after blanks or after a label
                if label is not None:
                    self.emitop(("label", n, label))
                continue
            self.counted += 1
            if field.startswith("}"):
                self.held = None
                self.closebrace(n, field)
                continue
            first = field.split()[0]
            if label is None and first.endswith(":") and symbol(first[:-1]):
                label = first[:-1]
                self.held = None   # a label after blanks as well
                field = field[len(first):].lstrip()
                if not field:
                    self.emitop(("label", n, label))
                    continue
            if label is not None:
                self.emitop(("label", n, label))
            i = self.field(n, i, field)
        if self.fn is not None:
            raise Unsupported("function open at the end")

    def tablesfromhead(self):
        """Data labels of the text section, and the check that the a5 area is at 0."""
        words = [l.split() for l in self.head]
        sections = [w[0] for w in words if w in (["data"], ["text"])]
        if sections != ["data", "text"] or ["ds.b", "4"] not in words or \
                words.index(["ds.b", "4"]) < words.index(["data"]):
            raise Unsupported("the a5 area must open with 'data' and 'ds.b 4', the code with 'text'")
        for name, line in self.dlbuf.items():
            parts = line.split()
            if len(parts) < 3 or parts[1].lower() not in ("dc.w", "dc.l"):
                raise Unsupported(f"data label {name}")
            size = 2 if parts[1].lower() == "dc.w" else 4
            vals = [self.number(v, self.equvalue) for v in parts[2].split(",")]
            self.tables.append((name, self.tabnext, size, vals))
            self.tabnext += size * len(vals)

    def tableaddr(self, name):
        for nm, addr, _, _ in self.tables:
            if nm == name:
                return addr
        raise Unsupported(f"table {name}")

    @staticmethod
    def reglist(text):
        regs = []
        for part in text.split("/"):
            m = re.fullmatch(r"([ad])([0-7])(?:-([ad])([0-7]))?", part)
            if not m:
                raise Unsupported(f"register list {text}")
            k, lo = m.group(1), int(m.group(2))
            hi = int(m.group(4)) if m.group(4) else lo
            regs += [(k, r) for r in range(lo, hi + 1)]
        order = {("d", r): r for r in range(8)} | {("a", r): 8 + r for r in range(8)}
        return sorted(set(regs), key=order.get)

    def declare(self, n, kw, raw):
        size, digit = kw
        align = int(digit) if digit else 2
        align = align or 1
        for name in raw.split()[1:]:
            if name[0] in "*;":
                break
            count = 0
            m = re.fullmatch(r"([A-Za-z_][A-Za-z0-9_]*)\[([0-9]+)\]", name)
            if m:
                name, count = m.group(1), int(m.group(2))
            elif not symbol(name):
                raise Unsupported(f"declared name {name}")
            total = size * count if count else size
            esize = 4 if count else size
            if self.fn is not None:
                f = self.fn
                f.framesize += total
                f.framesize = -(-f.framesize // align) * align
                if name in f.vars:
                    raise Unsupported("a name declared twice in a function")
                f.vars[name] = Var(name, esize, "local", f.framesize, total)
            else:
                if not self.a5open:
                    self.a5open = True
                    self.framesize = 4
                self.framesize = -(-self.framesize // align) * align
                if name not in self.globals:
                    self.globals[name] = Var(name, esize, "a5", self.framesize, total)
                    self.gorder.append(name)
                self.framesize += total
                self.datahigh = max(self.datahigh, self.framesize)

    def funchead(self, n, raw):
        name = raw.split("(")[0]
        if self.fn is not None or name in self.funcs or name not in self.protos:
            raise Unsupported(f"function head {name}")
        args, end = self.scanargs(self.offset(n) + len(name) + 1)
        f = Func(name)
        off = 8
        for text, sfx in args:
            if not sfx or not symbol(text):
                raise Unsupported(f"parameter {text}")
            if text in f.vars:
                continue
            f.vars[text] = Var(text, sfx, "param", off, sfx)
            f.params.append(f.vars[text])
            off += 2 if sfx == 1 else sfx
        if "{" not in raw[raw.index(")"):]:
            raise Unsupported("the head's brace on another line")
        self.functions[name] = f
        self.fn = f
        self.wordresupdate(0, False)
        return self.lineof(end)

    def endfunc(self, n):
        if self.fn is None or self.fn.blocks:
            raise Unsupported("function end")
        self.fn = None

    def closebrace(self, n, field):
        f = self.fn
        if not f.blocks:
            raise Unsupported("a '}' with no open block")
        b = f.blocks[-1]
        if "e" in field[1:]:
            end = self.newlabel()
            f.ops.append(("jump", n, end))
            f.ops.append(("label", n, b["skip"]))
            b["skip"] = end
        else:
            f.ops.append(("label", n, b["skip"]))
            f.blocks.pop()

    def newlabel(self):
        self.nlabels += 1
        return f"@{self.nlabels}"

    # positions in the source text, for argument lists that run over lines
    def offset(self, n):
        if not hasattr(self, "_starts"):
            self._starts = [0]
            for line in self.lines:
                self._starts.append(self._starts[-1] + len(line) + 1)
        return self._starts[n - 1]

    def lineof(self, pos):
        """The index of the line after the one that holds pos (the line to go on with)."""
        self.offset(1)
        return bisect.bisect_right(self._starts, pos)

    def scanargs(self, pos):
        """The arguments of a call or head from pos (behind the '('): (text, suffix) pairs
        and the position of the ')' that ends the list."""
        s = self.src
        args = []
        q = pos
        while q < len(s) and blank(s[q]) and s[q] != "\r":
            q += 1
        if q < len(s) and s[q] == ")":
            return args, q
        p = pos
        while True:
            start = None
            paren = False
            ended = False
            while True:
                if p >= len(s):
                    raise Unsupported("argument list open at the end")
                ch = s[p]
                if blank(ch):
                    if ch == "\n" and p + 1 < len(s) and not blank(s[p + 1]):
                        raise Unsupported("argument list cut by a column-1 line")
                    if start is not None and ch != "\n":
                        break
                    p += 1
                    continue
                if start is None:
                    if ch == ")":
                        ended = True
                        break
                    start = p
                    if ch == '"':
                        _, ln = strbytes(s[p + 1:])
                        p += ln
                        continue
                if ch == "(":
                    paren = True
                elif ch == ")":
                    if not paren:
                        ended = True
                        break
                    paren = False
                p += 1
            if start is None:
                return args, p
            text = s[start:p]
            if text.endswith(","):
                text = text[:-1]
            sfx = 0
            if len(text) >= 2 and text[-2] == "." and text[-1] in "bwl":
                sfx = {"b": 1, "w": 2, "l": 4}[text[-1]]
                text = text[:-2]
            args.append((text, sfx))
            if ended:
                return args, p
            p += 1

    # --------------------------------------------------------------- fields
    @staticmethod
    def callform(t):
        """Whether a token has the form of a call (a '(' with no '.' or '+' before it)."""
        for ch in t:
            if ch == "(":
                return True
            if ch in ".+":
                return False
        return False

    def col(self, n, field):
        raw = self.lines[n - 1].rstrip("\r")
        return len(raw) - len(field)

    def field(self, n, i, field):
        toks = field.split()
        t1 = toks[0]
        if self.callform(t1) and re.match(r"&?[A-Za-z_.][^:()]*\(", t1):
            pos = self.offset(n) + self.col(n, field) + t1.index("(") + 1
            if t1.startswith("&"):
                # a call has no address: refused like every operand that keeps its '&'
                _, end = self.scanargs(pos)
                self.refuse(self.lineof(end), E_OPERAND)
                return self.lineof(end)
            return self.call(n, t1.split("(")[0], pos, None)
        sizesfx = 0
        if len(t1) >= 2 and t1[-2] == "." and t1[-1] in "bwl":
            sizesfx = {"b": 1, "w": 2, "l": 4}[t1[-1]]
            t1 = t1[:-2]
        if len(toks) < 2 or toks[1] not in OPTAB:
            self.plain(n, toks, field)
            return i
        opi = OPTAB.index(toks[1])
        rest = toks[2:]
        first = 0 if opi in (8, 9) else 1   # the right operand, where there is one, comes first
        for k, w in enumerate(rest):
            if k >= first and w.startswith(";"):
                rest = rest[:k]   # a ';' before a word ends the statement
                break
        try:
            o0 = self.classify(t1, sizesfx)
        except Refused as r:
            self.refuse(n, r.code)
            return i
        o1 = None
        if opi not in (8, 9):
            if not rest:
                raise Unsupported("statement without a right operand")
            t3 = rest[0]
            if self.callform(t3) and re.match(r"[A-Za-z_.][^:()]*\(", t3):
                col = self.col(n, field) + field.index(t3, len(toks[0]) + len(toks[1]))
                pos = self.offset(n) + col + t3.index("(") + 1
                return self.call(n, t3.split("(")[0], pos, (opi, o0, t1, sizesfx))
            rest = rest[1:]
            try:
                o1 = self.classify(t3, sizesfx)
            except Refused as r:
                self.refuse(n, r.code)
                return i
        words = {"brk": 0, "target": None, "signed": False, "arith": False}
        bad = False
        for w in rest[:4]:
            if w.startswith(";"):
                break
            if w.startswith("{"):
                words["brk"] = 2
            elif len(w) == 1 and w in "abwls":
                if w == "a":
                    words["arith"] = True
                elif w == "s":
                    words["signed"] = True
                else:
                    sizesfx = {"b": 1, "w": 2, "l": 4}[w]
            elif w in self.lbuf:
                if words["target"] is None:
                    words["target"] = w
                words["brk"] = max(words["brk"], 1) if words["brk"] != 2 else 2
            else:
                bad = True
                break
        if bad:
            cut = o1 is not None and o1.cls == OC_STRING and o1.string is None
            self.refuse(n, {E_ARG, E_OPERAND} if cut else E_ARG)
            return i
        if len(rest) > 4 and not rest[4].startswith(";"):
            raise Unsupported("more than four words")
        o2 = None
        if o0.bittext is not None and opi <= 5 and (opi != 0 or words["brk"]):
            try:
                o2 = self.classify(o0.bittext)
            except Refused as r:
                self.refuse(n, r.code)
                return i
        try:
            P = self.settle(opi, o0, o1, o2, sizesfx, words)
        except Refused as r:
            self.refuse(n, r.code)
            return i
        self.statement(n, opi, o0, o1, o2, P, words)
        return i

    def plain(self, n, toks, field):
        """An instruction or directive written through; the few a program uses."""
        mn = toks[0].lower()
        if mn in ("nop",):
            return
        if mn in ("bra", "jmp", "bra.s"):
            self.emitop(("jump", n, toks[1]))
            return
        if mn == "dbra":
            reg, target = toks[1].split(",")
            r = int(reg[1])

            def run(m, r=r, target=target):
                v = (m.getd(r, 2) - 1) & 0xFFFF
                m.setd(r, 2, v)
                return target if v != 0xFFFF else None
            self.emitop(("exec", n, run))
            return
        if mn in PLAIN:
            ops = toks[1].split(",") if len(toks) > 1 else []
            regs = [(o[0], int(o[1])) for o in ops if re.fullmatch(r"[ad][0-7]", o)]
            imm = [int(o[1:]) for o in ops if re.fullmatch(r"#-?[0-9]+", o)]
            if len(regs) + len(imm) != len(ops):
                raise Unsupported(f"instruction {field}")
            self.emitop(("exec", n, lambda m, mn=mn, regs=regs, imm=imm: PLAIN[mn](m, regs, imm)))
            return
        if mn in ("data", "text") or mn.startswith("ds") or mn.startswith("dc"):
            if self.fn is not None:
                raise Unsupported("a directive inside a function")
            return
        raise Unsupported(f"instruction {field}")

    # ------------------------------------------------------------ operands at run time
    def varaddr(self, m, v):
        if v.base == "a5":
            return (m.geta(5) + v.off) & 0xFFFFFFFF
        a6 = m.geta(6)
        return (a6 - v.off if v.base == "local" else a6 + v.off) & 0xFFFFFFFF

    def loc(self, m, o, size):
        """Where an operand is at an operation size: ('d', n), ('a', n), ('m', addr) or
        ('i', value); the side effects of (An)+ and -(An) happen here."""
        c = o.cls
        if c == OC_DREG:
            return ("d", int(o.text[1]))
        if c == OC_AREG:
            return ("a", 7 if o.text.lower() == "sp" else int(o.text[1]))
        if c == OC_IMM:
            if o.imm.startswith("$"):
                return ("m", m.real(o.num & 0xFFFFFFFF))
            return ("i", o.num & 0xFFFFFFFF)
        if c == OC_EQU:
            return ("i", o.num & 0xFFFFFFFF) if o.hash else ("m", m.real(o.num & 0xFFFFFFFF))
        if c == OC_VAR:
            e = o.var.size
            delta = 0
            if o.size > size or size < e:
                delta = e - size
                if delta < 0:
                    raise Unsupported("narrow access below a variable")
            return ("m", (self.varaddr(m, o.var) + delta) & 0xFFFFFFFF)
        if c in (OC_DATALABEL, OC_SYMBOL):
            return ("m", self.tableaddr(o.label[0]) + o.label[1])
        if c in (OC_MEMORY, OC_POSTINC, OC_PREDEC, OC_ABSADDR):
            ea = o.ea
            if ea is None:
                raise Unsupported(f"operand {o.text}")
            if ea[0] == "abs":
                return ("m", m.real(ea[1]))
            r = ea[1]
            step = 2 if size == 1 and r == 7 else size
            if ea[0] == "predec":
                m.seta(r, m.geta(r) - step)
                return ("m", m.real(m.a[r]))
            if ea[0] == "postinc":
                a = m.geta(r)
                m.seta(r, a + step)
                return ("m", m.real(a))
            a = m.geta(r) + ea[2]
            if ea[3]:
                k, x, isz = ea[3]
                xv = m.getd(x, isz) if k == "d" else m.geta(x, isz)
                a += sx(xv, isz)
            return ("m", m.real(a & 0xFFFFFFFF))
        raise Unsupported(f"operand class {c}")

    @staticmethod
    def rd(m, l, size):
        k, x = l
        if k == "d":
            return m.getd(x, size)
        if k == "a":
            return m.geta(x) & MASK[size]
        if k == "m":
            return m.load(x, size)
        return x & MASK[size]

    @staticmethod
    def wr(m, l, size, v):
        k, x = l
        if k == "d":
            m.setd(x, size, v)
        elif k == "a":
            m.seta(x, sx(v, 2) if size == 2 else v)
        elif k == "m":
            m.store(x, size, v)
        else:
            raise AssertionError("write to a constant")

    @staticmethod
    def taint(m, l, kind):
        """Marks a register written with an address only the machine knows ("text" for
        a string's, "addr" for any other; a part written over such an address keeps the
        mark); such an address stored into memory is a hazard."""
        if l[0] in ("d", "a"):
            if kind:
                m.tainted[l] = kind
        elif kind:
            raise Hazard("unknown-address", m.line, "an address of the machine's stored in memory")

    def known(self, m, o, size):
        """A source value the outcome depends on: never an address only the machine knows."""
        v, hidden = self.srcval(m, o, size)
        if hidden:
            raise Hazard("unknown-address", m.line, "a text address compared or computed with")
        return v

    def srcval(self, m, o, size):
        """A source operand's value at size, with whether it is an address only the
        machine knows (a string, a data label); its side effects happen here."""
        if o.cls == OC_STRING:
            return self.straddr(o.string), "text"
        l = self.loc(m, o, size)
        if l in m.tainted:
            return m.raw(*l) & MASK[size], m.tainted[l]
        return self.rd(m, l, size), False

    def straddr(self, data):
        if data not in self.strings:
            self.strings[data] = self.strnext
            self.strnext += len(data) + 1
        return self.strings[data]

    # ----------------------------------------------------------- statements
    def statement(self, n, opi, o0, o1, o2, P, words):
        size = P["size"]
        ef = P["ef"]
        mn = P["mnem"]
        compare = opi <= 5 and (opi != 0 or words["brk"])
        if o1 is not None and o1.cls == OC_STRING:
            self.straddr(o1.string)
        if compare:
            self.compare(n, opi, o0, o1, o2, P, words)
            return
        run = self.effect(opi, o0, o1, P, size, ef, mn)
        if run is not None:
            self.emitop(("exec", n, run))

    def effect(self, opi, o0, o1, P, size, ef, mn):
        md = self

        if ef == EF_ADDROF:
            t = o1.text.lstrip("#")[1:]
            if o1.var is None and t not in self.dlbuf:
                raise Unsupported(f"address of {t}")

            def run(m):
                if o1.var is not None:
                    a, hidden = md.varaddr(m, o1.var), "addr" if o1.var.base != "a5" else False
                else:
                    a, hidden = md.tableaddr(t), "addr"
                l = md.loc(m, o0, 4)
                md.wr(m, l, 4, a)
                md.taint(m, l, hidden)
            return run
        if ef == EF_CLRAREG:
            return lambda m: m.seta(int(o0.text[1]), 0)
        if ef == EF_LEAABS:
            def run(m):
                m.seta(md.loc(m, o0, 4)[1], o1.value)
            return run
        if ef == EF_LEADISP:
            def run(m):
                r = md.loc(m, o0, 4)[1]
                m.seta(r, m.geta(r) + P["disp"])
            return run
        if ef == EF_MULSHIFT:
            s, c, _ = P["plan"]
            if s == 0 and c == 0:
                return None  # a multiplier of 1 writes no instruction

            def run(m):
                l = md.loc(m, o0, 4)
                m.setd(l[1], 4, md.rd(m, l, 4) * (o1.value & 0xFFFFFFFF))
            return run
        if ef == EF_SHIFTSEQ:
            return self.shiftseq(opi, o0, o1, P, size, words_arith=mn == "asr")
        if ef == EF_D7CONST:
            src = o1.value & 0xFFFFFFFF

            def run(m):
                l = md.loc(m, o0, 4)
                if mn == "move":
                    md.wr(m, l, 4, src)
                else:
                    md.wr(m, l, 4, alu(mn, md.rd(m, l, 4), src, 4))
            return run
        if mn == "lea":   # a string's address into an address register
            def run(m):
                m.seta(int(o0.text[1]), md.straddr(o1.string))
                m.tainted[("a", int(o0.text[1]))] = "text"
            return run
        if mn == "movea":
            def run(m):
                v, hidden = md.srcval(m, o1, size)
                l = md.loc(m, o0, 4)
                md.wr(m, l, size, v)
                md.taint(m, l, hidden)
            return run
        if mn == "moveq":
            def run(m):
                m.setd(int(o0.text[1]), 4, sx(o1.value, 1))
            return run
        if mn == "clr":
            def run(m):
                md.wr(m, md.loc(m, o0, size), size, 0)
            return run
        if mn == "pea":
            def run(m):
                m.push(4, o1.num)
            return run
        if mn == "move":
            def run(m):
                v, hidden = md.srcval(m, o1, size)
                l = md.loc(m, o0, size)
                md.wr(m, l, size, v)
                md.taint(m, l, hidden)
            return run
        if mn in ("addq", "subq", "add", "sub", "addi", "subi", "adda", "suba",
                  "and", "or", "eor", "andi", "ori", "eori"):
            base = mn.rstrip("qi") if mn not in ("adda", "suba") else mn[:-1]
            base = {"ad": "add", "su": "sub", "an": "and", "o": "or", "eo": "eor"}.get(base, base)

            def run(m):
                if opi in (8, 9):
                    v = 1
                else:
                    v, hidden = md.srcval(m, o1, size)
                    if hidden:
                        raise Hazard("unknown-address", m.line, "arithmetic on a text address")
                l = md.loc(m, o0, size)
                if l[0] == "a":
                    if mn in ("adda", "suba") and size == 2:
                        v = sx(v, 2)
                    if l in m.tainted:
                        raise Hazard("unknown-address", m.line, "arithmetic on a text address")
                    m.seta(l[1], alu(base, m.geta(l[1]), v, 4))
                else:
                    md.wr(m, l, size, alu(base, md.rd(m, l, size), v, size))
            return run
        if mn in ("lsl", "lsr", "asl", "asr"):
            if P.get("memshift"):
                def run(m):
                    l = md.loc(m, o0, 2)
                    md.wr(m, l, 2, m68k.shift(mn, md.rd(m, l, 2), 1, 2))
                return run

            def run(m):
                cnt = m.getd(int(o1.text[1]), 4) % 64
                l = md.loc(m, o0, size)
                md.wr(m, l, size, m68k.shift(mn, md.rd(m, l, size), cnt, size))
            return run
        if mn in ("mulu", "muls"):
            def run(m):
                v = md.known(m, o1, 2)
                l = md.loc(m, o0, 4)
                d = md.rd(m, l, 2)
                if mn == "muls":
                    r = sx(d, 2) * sx(v, 2)
                else:
                    r = d * v
                m.setd(l[1], 4, r)
            return run
        if mn in ("divu", "divs"):
            def run(m):
                v = md.known(m, o1, 2)
                l = md.loc(m, o0, 4)
                d = md.rd(m, l, 4)
                if v == 0:
                    raise Hazard("divide-by-zero", m.line)
                if mn == "divu":
                    q, r = divmod(d, v)
                    if q > 0xFFFF:
                        return None  # overflow: V is set and the register stays
                else:
                    a, b = sx(d, 4), sx(v, 2)
                    q = abs(a) // abs(b)
                    if (a < 0) != (b < 0):
                        q = -q
                    r = a - q * b
                    if not -32768 <= q <= 32767:
                        raise Hazard("divs-overflow", m.line)
                m.setd(l[1], 4, ((r & 0xFFFF) << 16) | (q & 0xFFFF))
            return run
        raise Unsupported(f"statement {mn}")

    def shiftseq(self, opi, o0, o1, P, size, words_arith):
        md = self
        left = opi == 13
        mn = P["mnem"]

        def run(m):
            r = md.loc(m, o0, size)[1]
            if o1.cls == OC_EQU:
                v = m68k.shift(mn, m.getd(r, size), o1.num, size)
                m.setd(r, size, v)
                return
            v = o1.value
            d = m.getd(r, 4)
            if v > 15:
                if left:
                    d = m68k.swap(d) & 0xFFFF0000
                elif mn == "asr":
                    d = m68k.extl(m68k.swap(d))
                else:
                    d = m68k.swap(d & 0xFFFF0000)
                v -= 16
            m.setd(r, 4, d)

            def step(kind, cnt):
                m.setd(r, size, m68k.shift(kind, m.getd(r, size), cnt, size))
            if v >= 8:
                step(mn, 8)
                v -= 8
            if v >= 1:
                step(mn, v)
        return run

    def compare(self, n, opi, o0, o1, o2, P, words):
        md = self
        size, ef, mn = P["size"], P["ef"], P["mnem"]
        op = opi
        if mn == "btst" and P.get("invert"):
            op = 1 - opi
        br = self.branchmnem(op, ef, words["signed"])
        if words["brk"] == 0:
            def run(m):
                md.flags(m, mn, ef, o0, o1, o2, size)
            self.emitop(("exec", n, run))
            return
        if words["brk"] == 2:
            skip = self.newlabel()
            self.fn.blocks.append({"skip": skip})

            def run(m):
                f = md.flags(m, mn, ef, o0, o1, o2, size)
                return None if m68k.cond(br, f) else skip
        else:
            target = words["target"]

            def run(m):
                f = md.flags(m, mn, ef, o0, o1, o2, size)
                return target if m68k.cond(br, f) else None
        self.emitop(("exec", n, run))

    def flags(self, m, mn, ef, o0, o1, o2, size):
        if mn == "btst":
            if o2.cls == OC_DREG:
                bit = m.getd(int(o2.text[1]), 4)
            else:
                bit = o2.num if o2.cls == OC_EQU else o2.value
            l = self.loc(m, o0, 4 if o0.cls == OC_DREG else 1)
            if l[0] == "d":
                v = m.getd(l[1], 4) >> (bit % 32) & 1
            else:
                v = self.rd(m, l, 1) >> (bit % 8) & 1
            return {"N": False, "Z": v == 0, "V": False, "C": False}
        if ef == EF_AREGTEST:
            return m68k.flags_val(m.geta(int(o0.text[1])), 4)
        if mn == "cmpa":
            if ef == EF_D7CONST:
                src = o1.value & 0xFFFFFFFF
            else:
                src = self.known(m, o1, size)
                if size == 2:
                    src = sx(src, 2) & 0xFFFFFFFF
            return m68k.flags_sub(m.geta(int(o0.text[1])), src, 4)
        if mn == "cmpm":
            src = self.rd(m, self.loc(m, o1, size), size)
            dst = self.rd(m, self.loc(m, o0, size), size)
            return m68k.flags_sub(dst, src, size)
        if mn == "tst":
            return m68k.flags_val(self.rd(m, self.loc(m, o0, size), size), size)
        if ef == EF_D7CONST:
            return m68k.flags_sub(m.getd(int(o0.text[1]), 4), o1.value, 4)
        src = self.known(m, o1, size)
        dst = self.rd(m, self.loc(m, o0, size), size)
        return m68k.flags_sub(dst, src, size)


def _exg(m, r):
    (k1, n1), (k2, n2) = r
    v1, v2 = m.raw(k1, n1), m.raw(k2, n2)
    t1, t2 = m.tainted.get((k1, n1)), m.tainted.get((k2, n2))
    (m.setd if k1 == "d" else lambda n, s, v: m.seta(n, v))(n1, 4, v2)
    (m.setd if k2 == "d" else lambda n, s, v: m.seta(n, v))(n2, 4, v1)
    if t2:
        m.tainted[(k1, n1)] = t2
    if t1:
        m.tainted[(k2, n2)] = t1


# The few instructions a program writes through, on data registers.
PLAIN = {
    "move.l": lambda m, r, i: m.setd(r[1][1], 4, m.getd(r[0][1], 4)),
    "moveq": lambda m, r, i: m.setd(r[0][1], 4, i[0]),
    "addq.l": lambda m, r, i: m.setd(r[0][1], 4, m.getd(r[0][1], 4) + i[0]),
    "clr.w": lambda m, r, i: m.setd(r[0][1], 2, 0),
    "ext.l": lambda m, r, i: m.setd(r[0][1], 4, m68k.extl(m.getd(r[0][1], 2))),
    "swap": lambda m, r, i: m.setd(r[0][1], 4, m68k.swap(m.getd(r[0][1], 4))),
    "exg": lambda m, r, i: _exg(m, r),
}


def alu(kind, a, b, size):
    if kind == "add":
        r = a + b
    elif kind == "sub":
        r = a - b
    elif kind == "and":
        r = a & b
    elif kind == "or":
        r = a | b
    elif kind == "eor":
        r = a ^ b
    else:
        raise AssertionError(kind)
    return r & MASK[size]


class Func:
    def __init__(self, name):
        self.name = name
        self.vars = {}
        self.params = []
        self.framesize = 0
        self.saver = []
        self.ops = []
        self.blocks = []


def _calls(Model):
    """Calls, the system functions of the start-up, and the run."""

    def wordresupdate(self, res, system):
        """Wordres after a call translation: 1 after a word result in d0 (a byte from a
        system function too) whatever it was before, counted up after other calls,
        ended past 2 and by a call whose result is a long in d0 (an address result
        leaves d0 alone)."""
        if res == 2 or (res == 1 and system):
            self.wordres = 1   # a new word result starts the count, whatever it was
        elif self.wordres > 2 or res == 4:
            self.wordres = 0
        elif self.wordres:
            self.wordres += 1
    Model.wordresupdate = wordresupdate

    def call(self, n, name, pos, dest):
        """A call statement (dest None) or a call on the right of an operator statement
        (dest = (operator index, slot 0, its text, size suffix)); returns the index of
        the line to go on with."""
        args, end = self.scanargs(pos)
        resume = self.lineof(end)
        last = resume  # a refused call is reported on the line of its ')'
        system = name in self.funcs
        if system:
            nums = list(self.funcs[name])
        elif name in self.protos:
            nums = [0, 0] + (self.protos[name] or [0])
        else:
            raise Unsupported(f"unknown function {name}")
        if dest is not None:
            opi = dest[0]
            after = self.src[end + 1:self.offset(resume + 1) if resume < len(self.lines) else len(self.src)]
            words = []
            for w in after.split():
                if w.startswith(";"):
                    break
                words.append(w)
            if opi != 0 or words:
                self.refuse(last, E_OPERAND)
                return resume
        res, number = nums[0], nums[1]
        sizes = [] if nums[2:] == [0] else nums[2:]
        selector = None
        if sizes and sizes[0] > 4:
            selector = SELTAB[sizes[0]]
            sizes = [2] + sizes[1:]
        given = len(args) + (1 if selector is not None else 0)
        if given != len(sizes):
            self.refuse(last, E_ARGCOUNT)
            return resume
        slots = []
        codes = set()
        if selector is not None:
            o = Op(str(selector))
            o.cls, o.value, o.num, o.size, o.imm = OC_IMM, selector, selector, 2, f"#{selector}"
            slots.append((o, 2))
        for text, sfx in args:
            try:
                o = self.classify(text, sfx, incall=True)
            except Refused:
                raise Unsupported(f"argument {text}")
            size = sfx or sizes[len(slots)]
            if o.bittext is not None:
                codes.add(E_OPERAND)
            if (o.amp or o.cls == OC_STRING) and size != 4:
                codes.add(E_SIZE)
            if o.cls == OC_IMM and size < 4 and not o.imm.startswith("$"):
                v = self.fitvalue(o)
                if (size == 1 and not -128 <= v <= 255) or (size == 2 and not -32768 <= v <= 65535):
                    codes.add(E_SIZE)
            reuse = self.reused(o, text, size)
            if o.cls == OC_VAR and not o.amp and o.var.size < size and not reuse:
                codes.add(E_SIZE)
            if o.cls == OC_AREG and size == 1:
                codes.add(E_SIZE)
            if o.cls == OC_STRING:
                self.straddr(o.string)
            if reuse:
                o = self.resultreg(o)
            slots.append((o, size))
        if codes:
            self.refuse(last, codes)
            return resume
        store = None
        if dest is not None:
            try:
                store = self.resultstore(dest, res)
            except Refused as r:
                self.refuse(last, r.code)
                return resume
            o0 = dest[1]
            ressize = dest[3] or o0.size
            self.held = {"text": dest[2], "var": o0.cls == OC_VAR and not o0.amp, "size": ressize,
                         "whole": o0.cls == OC_VAR and o0.var is not None and ressize == o0.var.size,
                         "a0": bool(res & 128),
                         "from": 2 if not system else (res & 127) or 4, "at": self.counted}
        ext = self.wordres in (1, 2)
        self.wordresupdate(res, system)
        md = self

        def run(m):
            pushed = 0
            for o, size in reversed(slots):
                v, hidden = md.argvalue(m, o, size, ext)
                if hidden and not (system and number == 55 and hidden == "text"):
                    raise Hazard("unknown-address", m.line, "an address of the machine's passed on")
                if system and number == 55 and not hidden:
                    m.real(v)
                m.push(size, v)
                pushed += 2 if size == 1 else size
            if system:
                md.syscall(m, number)
            else:
                md.callown(m, name)
            m.seta(7, m.a[7] + pushed)
            if store:
                store(m)
        self.emitop(("exec", n, run))
        return resume
    Model.call = call

    def reused(self, o, text, size):
        """Whether a variable argument on the line after a call result was stored into
        it is pushed from the result register: the store wrote it whole at the size the
        argument reads it, and the push is no wider than the store or than the result
        itself (a word result pushed as a long is extended, as Wordres says); a0 is never
        pushed as a byte. Then the register's value at the argument's size is pushed,
        and a variable narrower than its argument is no fault."""
        h = self.held
        if o.cls != OC_VAR or o.amp or not h or h["at"] != self.counted - 1 or h["text"] != text:
            return False
        if not h["var"] or not h["whole"] or h["size"] != o.size or (h["a0"] and h["size"] != 4):
            return False
        if h["a0"] and size == 1:
            return False
        return size <= h["size"] or h["from"] <= h["size"]

    def resultreg(self, o):
        """The result register in place of a variable argument."""
        r = Op("a0" if self.held["a0"] else "d0")
        r.cls = OC_AREG if self.held["a0"] else OC_DREG
        r.size = 4
        return r
    Model.reused = reused
    Model.resultreg = resultreg

    def argvalue(self, m, o, size, ext):
        """An argument's value at its size and whether it is an address only the
        machine knows."""
        if o.amp:
            if o.var is None:
                raise Unsupported(f"address of {o.text} as an argument")
            return self.varaddr(m, o.var), "addr" if o.var.base != "a5" else False
        if o.cls == OC_STRING:
            return self.straddr(o.string), "text"
        if o.cls == OC_IMM and (not o.imm.startswith("$") or size == 4):
            return o.num & MASK[size], False   # a long '$' constant is pushed by pea
        if o.cls == OC_IMM:
            raise Unsupported("a '$' address pushed narrower than a long")
        if o.cls == OC_DREG and o.text == "d0" and size == 4 and ext:
            m.setd(0, 4, m68k.extl(m.getd(0, 2)))
        l = self.loc(m, o, size)
        if l in m.tainted:
            return m.raw(*l) & MASK[size], m.tainted[l]
        return self.rd(m, l, size), False
    Model.argvalue = argvalue

    def resultstore(self, dest, res):
        _, o0, _, sizesfx = dest
        md = self
        resreg = bool(res & 128)
        if o0.amp:
            raise Refused(E_OPERAND)  # the destination would keep its '&'
        if o0.cls == OC_AREG:
            def store(m):
                m.seta(int(o0.text[1]), m.geta(0) if resreg else m.getd(0, 4))
            return store
        if o0.bittext is not None:
            raise Unsupported("a bit number on a result")
        ressize = sizesfx or o0.size
        if resreg and ressize == 1:
            raise Refused(E_SIZE)   # no move writes a byte from an address register
        ext = res < 4 and ressize > 2
        size = ressize if ressize in (1, 2) else 4

        def store(m):
            if ext and not resreg:
                m.setd(0, 4, m68k.extl(m.getd(0, 2)))
            v = m.geta(0) if resreg else m.getd(0, size)
            md.wr(m, md.loc(m, o0, size), size, v)
        return store
    Model.resultstore = resultstore

    def syscall(self, m, number):
        a4 = m.a[7]
        ld = m.load

        def text(b):
            m.out += b
        if number == 70:
            m.setd(0, 4, sum(ld(a4 + 4 * k, 4) for k in range(5)))
        elif number == 43:
            m.setd(0, 4, 0xABCD1234)
        elif number == 42:
            m.setd(0, 4, 100000)
        elif number == 40:
            m.setd(0, 4, 0xFFFFFF85)
        elif number == 30:
            m.seta(0, ld(a4, 4) + 16)
        elif number == 52:
            text(b"%d\n" % sx(ld(a4, 4), 4))
        elif number == 53:
            text(b"%08X\n" % ld(a4, 4))
        elif number == 54:
            text(b"%d\n" % ld(a4, 1))
        elif number == 50:
            text(bytes([ld(a4, 1)]))
        elif number == 56:
            text(b"%d %d %d\n" % (ld(a4, 1), sx(ld(a4 + 2, 2), 2), sx(ld(a4 + 4, 4), 4)))
        elif number == 55:
            a = ld(a4, 4)
            while True:
                b = ld(a, 1)
                if b == 0:
                    break
                text(bytes([b]))
                a += 1
        elif number == 57:
            s = ld(a4, 2) + ld(a4 + 2, 2) + ld(a4 + 4, 2)
            m.setd(0, 4, 0x5A5A0000 | (s & 0xFFFF))
        elif number == 61:
            s = ld(a4, 2) + ld(a4 + 2, 2)
            m.setd(0, 4, 0x6D6D0000 | (s & 0xFFFF))
        elif number in (20, 21, 60, 51):
            raise Unsupported("a function that changes d0 without a result")
    Model.syscall = syscall

    def callown(self, m, name):
        f = self.functions[name]
        m.depth = getattr(m, "depth", 0) + 1
        if m.depth > 100:
            raise Hazard("call-depth", m.line, f"{name} called 100 deep")
        # The return address and the caller's a6 are addresses only the machine knows:
        # a program that reads them (a long read of a word at the top of the frame)
        # reads what the model cannot tell.
        m.push(4, m68k.CODEMARK)
        m.forget(m.a[7], m.a[7] + 4)
        self.pushreg(m, "a", 6)
        m.forget(m.a[7], m.a[7] + 4)
        links = range(m.a[7], m.a[7] + 8)
        m.guarded.update(links)
        m.seta(6, m.a[7])
        frame = f.framesize + (f.framesize & 1)
        m.a[7] -= frame
        m.forget(m.a[7], m.a[7] + frame)
        for k, r in reversed(f.saver):
            self.pushreg(m, k, r)
        self.runops(m, f)
        for k, r in f.saver:
            self.popreg(m, k, r)
        m.a[7] = m.geta(6)
        m.guarded.difference_update(links)
        self.popreg(m, "a", 6)
        m.ak[6] = 15 if name != "main" else 0
        ret = int.from_bytes(m.mem[m.a[7]:m.a[7] + 4], "big")
        m.a[7] += 4
        m.depth -= 1
        if ret != m68k.CODEMARK:
            raise Hazard("stack", m.line, f"return address of {name} overwritten")
    Model.callown = callown

    def pushreg(self, m, k, r):
        """A whole register onto the stack, its written bytes marked as such."""
        v = m.d[r] if k == "d" else m.a[r]
        known = m.dk[r] if k == "d" else m.ak[r]
        m.a[7] -= 4
        m.check(m.a[7], 4, True)
        m.mem[m.a[7]:m.a[7] + 4] = v.to_bytes(4, "big")
        for b in range(4):
            m.known[m.a[7] + b] = 1 if known >> (3 - b) & 1 else 0
        m.tainted.pop(("regsave", m.a[7]), None)
        if (k, r) in m.tainted:
            m.tainted[("regsave", m.a[7])] = m.tainted[(k, r)]
    Model.pushreg = pushreg

    def popreg(self, m, k, r):
        a = m.a[7]
        m.check(a, 4)
        v = int.from_bytes(m.mem[a:a + 4], "big")
        known = sum(1 << (3 - b) for b in range(4) if m.known[a + b])
        if k == "d":
            m.d[r], m.dk[r] = v, known
        else:
            m.a[r], m.ak[r] = v, known
        if ("regsave", a) in m.tainted:
            m.tainted[(k, r)] = m.tainted[("regsave", a)]
        else:
            m.tainted.pop((k, r), None)
        m.a[7] += 4
    Model.popreg = popreg

    def runops(self, m, f):
        labels = {op[2]: i for i, op in enumerate(f.ops) if op[0] == "label"}
        pc = 0
        ops = f.ops
        while pc < len(ops):
            op = ops[pc]
            pc += 1
            if op[0] == "label":
                continue
            m.line = op[1]
            m.tick(STEPLIMIT)
            target = op[2] if op[0] == "jump" else op[2](m)
            if target is not None:
                if target not in labels:
                    raise Unsupported(f"branch to {target} outside its function")
                pc = labels[target]
    Model.runops = runops

    def run(self):
        """Runs main as the start-up does; returns (output bytes, exit status)."""
        m = m68k.Machine()
        m.own(0, max(self.datahigh, 4))
        for _, addr, size, vals in self.tables:
            m.own(addr, addr + size * len(vals))
            for k, v in enumerate(vals):
                m.store(addr + k * size, size, v)
        for data, addr in self.strings.items():
            m.own(addr, addr + len(data) + 1)
            m.mem[addr:addr + len(data)] = data
        m.own(m68k.STACKLOW, m68k.STACKTOP, known=False)
        m.seta(5, 0)
        m.seta(7, m68k.STACKTOP)
        m.ak[6] = 0
        if "main" not in self.functions:
            raise Unsupported("no main")
        self.callown(m, "main")
        status = m.getd(0, 1) if m.dk[0] & 1 else None
        self.machine = m
        return bytes(m.out), status
    Model.run = run


_calls(Model)


def predict(source, funcs, exclude=()):
    """What tavik's translation of source prints when run, and which lines it refuses:
    (output, exit status, {line: codes}, statements executed). Raises Hazard when
    the program's outcome is not fixed, Unsupported for what the model does not read,
    Excluded for a construct of exclude."""
    md = Model(source, funcs)
    md.exclude = set(exclude)
    md.translate()
    out, status = md.run()
    return out, status, md.refusals, md.machine.steps
