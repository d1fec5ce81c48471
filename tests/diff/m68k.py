"""The machine the model runs on: 68000 registers and memory at each operation's size.

Memory is big-endian and flat. Every byte and every register byte carries a mark
that says whether it has been written: reading an unwritten byte is a hazard of
the program (it would read whatever the machine happens to hold), as is an odd
word access, an access outside the areas a program owns, a division by zero or
a divs overflow (the emulator dies of the latter).
"""

MASK = {1: 0xFF, 2: 0xFFFF, 4: 0xFFFFFFFF}
BITS = {1: 8, 2: 16, 4: 32}

MEMSIZE = 0x100000
DATA = 0x0          # the a5 area and the data section: a5 is 0, so labels are offsets
TABLES = 0x40000    # data labels of the text section (their true address is unknown)
STRINGS = 0x50000   # string constants (likewise)
STACKTOP = 0xF0000  # main is called with a7 here
STACKLOW = 0xE0000
CODEMARK = 0x80000  # return addresses pushed by jsr


class Hazard(Exception):
    """The program does something whose outcome the machine does not fix."""

    def __init__(self, kind, line=0, detail=""):
        super().__init__(f"{kind} at line {line}: {detail}")
        self.kind = kind
        self.line = line
        self.detail = detail


def sx(v, size):
    """v read as a signed number of size bytes."""
    v &= MASK[size]
    return v - (1 << BITS[size]) if v >> (BITS[size] - 1) else v


def ux(v, size):
    return v & MASK[size]


class Machine:
    def __init__(self):
        self.mem = bytearray(MEMSIZE)
        self.known = bytearray(MEMSIZE)   # 1 where the byte was written
        self.d = [0] * 8
        self.a = [0] * 8
        self.dk = [0] * 8                 # written bytes of each register, a bit per byte
        self.ak = [0] * 8
        self.areas = []                   # (low, high) address ranges a program may touch
        self.tainted = {}                 # registers holding an address the machine alone knows:
                                          # "text" (a string's, PutStr may take it) or "addr"
        self.guarded = set()              # bytes of return addresses and saved frame pointers
        self.line = 0
        self.out = bytearray()
        self.steps = 0

    # --- areas and raw memory
    def own(self, low, high, known=True):
        self.areas.append((low, high))
        if known:
            for i in range(low, high):
                self.known[i] = 1

    def check(self, addr, size, write=False):
        if size > 1 and addr & 1:
            raise Hazard("odd-access", self.line, f"{size}-byte access at {addr:#x}")
        for lo, hi in self.areas:
            if lo <= addr and addr + size <= hi:
                return
        raise Hazard("bad-address", self.line, f"{'write' if write else 'read'} of {size} at {addr:#x}")

    def real(self, addr):
        """An address a register or a number gives must be one the machine and the model
        share: the data area or the stack (the text's tables and strings lie elsewhere
        on the machine than in the model)."""
        if not (DATA <= addr < TABLES or STACKLOW <= addr < STACKTOP):
            raise Hazard("bad-address", self.line, f"computed address {addr:#x}")
        return addr

    def load(self, addr, size):
        addr &= 0xFFFFFFFF
        self.check(addr, size)
        for i in range(addr, addr + size):
            if not self.known[i]:
                raise Hazard("unwritten-memory", self.line, f"byte at {addr:#x}")
        return int.from_bytes(self.mem[addr:addr + size], "big")

    def store(self, addr, size, v):
        addr &= 0xFFFFFFFF
        self.check(addr, size, True)
        if self.guarded and any(a in self.guarded for a in range(addr, addr + size)):
            raise Hazard("frame-overwrite", self.line, f"write at {addr:#x} over a saved a6 or return address")
        self.mem[addr:addr + size] = (v & MASK[size]).to_bytes(size, "big")
        for i in range(addr, addr + size):
            self.known[i] = 1

    def forget(self, low, high):
        for i in range(low, high):
            self.known[i] = 0

    # --- registers
    # A register that holds an address only the machine knows (a string's, a frame
    # variable's) may be passed on (copied, pushed to PutStr) but its value used for
    # nothing else: reading it through getd or geta is a hazard.
    def getd(self, n, size):
        need = (1 << size) - 1
        if n == 7 or (self.dk[n] & need) != need:
            raise Hazard("unwritten-register", self.line, f"d{n}")
        if ("d", n) in self.tainted:
            raise Hazard("unknown-address", self.line, f"d{n} holds an address of the machine's")
        return self.d[n] & MASK[size]

    def setd(self, n, size, v):
        m = MASK[size]
        self.d[n] = (self.d[n] & ~m & 0xFFFFFFFF) | (v & m)
        self.dk[n] |= (1 << size) - 1
        if size == 4:
            self.tainted.pop(("d", n), None)

    def geta(self, n, size=4):
        if self.ak[n] != 15:
            raise Hazard("unwritten-register", self.line, f"a{n}")
        if ("a", n) in self.tainted:
            raise Hazard("unknown-address", self.line, f"a{n} holds an address of the machine's")
        return self.a[n] & MASK[size]

    def raw(self, kind, n):
        """A register's whole value however it is marked, for passing it on."""
        known = self.dk[n] if kind == "d" else self.ak[n]
        if known != 15 or (kind == "d" and n == 7):
            raise Hazard("unwritten-register", self.line, f"{kind}{n}")
        return self.d[n] if kind == "d" else self.a[n]

    def seta(self, n, v):
        self.a[n] = v & 0xFFFFFFFF
        self.ak[n] = 15
        self.tainted.pop(("a", n), None)

    def push(self, size, v):
        """A push through -(a7): a byte moves a7 by two and sits at the lower address."""
        step = 2 if size == 1 else size
        self.a[7] = (self.a[7] - step) & 0xFFFFFFFF
        if step != size:
            self.forget(self.a[7], self.a[7] + step)
        self.store(self.a[7], size, v)

    def pop(self, size):
        v = self.load(self.a[7], size)
        self.a[7] = (self.a[7] + (2 if size == 1 else size)) & 0xFFFFFFFF
        return v

    def tick(self, limit):
        self.steps += 1
        if self.steps > limit:
            raise Hazard("step-limit", self.line, f"{limit} statements")


# --- arithmetic at a size, with the condition codes a compare needs

def flags_sub(dst, src, size):
    """N Z V C of dst - src at size."""
    dst, src = ux(dst, size), ux(src, size)
    r = (dst - src) & MASK[size]
    top = BITS[size] - 1
    n = r >> top & 1
    z = r == 0
    v = ((dst ^ src) & (dst ^ r)) >> top & 1
    c = src > dst
    return {"N": bool(n), "Z": z, "V": bool(v), "C": c}


def flags_val(v, size):
    v = ux(v, size)
    return {"N": bool(v >> (BITS[size] - 1) & 1), "Z": v == 0, "V": False, "C": False}


def cond(mnem, f):
    n, z, v, c = f["N"], f["Z"], f["V"], f["C"]
    return {
        "beq": z, "bne": not z,
        "bge": n == v, "blt": n != v, "bgt": (not z) and n == v, "ble": z or n != v,
        "bhi": not c and not z, "bls": c or z, "bcc": not c, "bcs": c,
        "bpl": not n, "bmi": n,
    }[mnem]


def shift(kind, v, count, size):
    """lsl, lsr, asl, asr of v by count at size (count already reduced modulo 64)."""
    bits = BITS[size]
    v = ux(v, size)
    if kind in ("lsl", "asl"):
        return (v << count) & MASK[size] if count < bits else 0
    if kind == "lsr":
        return v >> count if count < bits else 0
    s = sx(v, size)
    return (s >> min(count, bits)) & MASK[size]


def swap(v):
    v &= 0xFFFFFFFF
    return ((v << 16) | (v >> 16)) & 0xFFFFFFFF


def extl(v):
    return sx(v, 2) & 0xFFFFFFFF
