#!/usr/bin/env python3
"""Translates the same sources with two tavik programs and compares what each run
prints, its exit status and the file it writes, byte for byte.

A change that only restructures or speeds up the translator must leave all three
unchanged. The sources: every tests/golden/**/*.s and tests/run/*.s of this tree, and
random sources (half statements of the language, half word soup) from a seed; on
request also whole programs of the random-program test (tests/diff/gen.py) and
generated benchmark sources (bench/gensource.py). The two programs may be the same one
run with other settings (--old-env, --new-env), such as the size of the parts a large
source is translated in side by side.

    tools/samebytes.py OLD_TAVIK NEW_TAVIK [--random N] [--seed S] [--keep DIR]
        [--programs N] [--generated MB,MB...] [--old-env NAME=VALUE] [--new-env NAME=VALUE]
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

REGS = ["d0", "d1", "d2", "d7", "a0", "a1", "a7", "sp", "(a0)", "(a0)+", "-(sp)", "4(a6)", "-(a1)",
        "8(a0,d1.w)", "($400)", "(1024)", "lab(pc)"]
CONSTS = ["0", "1", "5", "8", "9", "-1", "-5", "127", "128", "-128", "-129", "255", "256", "-200",
          "32767", "32768", "65535", "65536", "-32768", "-32769", "100000", "#5", "#-3", "$ff", "#$ff",
          "#$ffffffff", "$80000000", "%101", "@17", "'A'", "'AB'", "''", "#COUNT", "#BASE", "#MASK",
          "12x", "$", "%12", "99999999999999999999"]
OPS = ["=", "!=", ">=", "<=", ">", "<", "+=", "-=", "--", "++", "&=", "|=", "^=", "<<", ">>", "*=", "/="]
CALLS = ["GetWord()", "GetLong()", "GetByte()", "AllocBlock(d1)", "PutNum(%s)", "PutByte(%s)",
         "PutMix(%s, %s, %s)", "Add3(%s, %s, %s)", "SumFive(1, 2, 3, 4, 5)", "SelectMode(%s)",
         "SelectBank()", "PutStr(\"hi\\n\")", "PutText(\"a, b\")", "MoveTo(%s,\n\t\t%s)", "f(%s)",
         "g(%s, %s)", "Nothing(%s)", "BeepOnce()"]
WORDS = ["d0", "x", "lab", "{", "}", "} else {", "s", "a", "l", "w", "b", ";", "; c", "!", "move.l",
         "rts", "bra", "end", "dc.w", "include", "\"none.i\"", "struct", "endstruct", "(", ")", "\\",
         "\"open", "#", "&", ":", "x.w", "&x", "x:3", "d0:d1", "f(1,", "2)", "*"]


def names(vars_):
    return vars_ + [v + sfx for v in vars_ for sfx in (".b", ".w", ".l")][:6]


def operand(rng, vars_):
    k = rng.randrange(10)
    if k < 3:
        return rng.choice(REGS)
    if k < 6:
        return rng.choice(CONSTS)
    if k < 9:
        v = rng.choice(names(vars_))
        return ("&" + v) if rng.randrange(12) == 0 else v
    return rng.choice(["\"str\"", "\"a b\"", "\"x\\ty\"", "#lab", "tab", "COUNT"])


def call(rng, vars_):
    c = rng.choice(CALLS)
    return c.replace("%s", "{}").format(*[operand(rng, vars_) for _ in range(c.count("%s"))])


def statement(rng, vars_):
    left = operand(rng, vars_)
    if rng.randrange(8) == 0:
        left += ":" + rng.choice(["0", "3", "9", "d1"])
    op = rng.choice(OPS)
    right = "" if op in ("++", "--") else (call(rng, vars_) if rng.randrange(6) == 0 else operand(rng, vars_))
    words = " ".join(rng.choice(["s", "a", "l", "w", "b", "lab", "{", "next", "zz"]) for _ in range(rng.randrange(3)))
    line = " ".join(x for x in (left, op, right, words) if x)
    if rng.randrange(10) == 0:
        line += " ; note"
    return line


def statementsource(rng):
    vars_ = ["x", "y", "w", "bb", "arr", "pt"]
    out = ["COUNT equ 12", "BASE equ $100", "MASK equ 1+2", "tab\tdc.w\t1,2,3",
           "struct Pt", "\tx.w", "\ty.l", "endstruct",
           "LONG x y", "WORD%s w" % rng.choice(["", "1", "4"]), "BYTE bb", "LONG arr[%d] pt[Pt]" % rng.randrange(1, 9)]
    for fn in range(rng.randrange(1, 4)):
        params = ", ".join("p%d%s" % (i, rng.choice([".b", ".w", ".l"])) for i in range(rng.randrange(4)))
        out.append("%s(%s) {" % (["f", "g", "main", "h"][fn], params))
        if rng.randrange(2):
            out.append("SAVER d3-d5")
        out.append("LONG lv%d WORD lw BYTE2 lb" % fn)
        depth = 0
        for _ in range(rng.randrange(5, 40)):
            k = rng.randrange(20)
            if k == 0 and depth:
                out.append("\t} else {" if rng.randrange(3) == 0 else "\t}")
                depth -= out[-1] == "\t}"
            elif k == 1:
                out.append("lab")
            elif k == 2:
                out.append("\t" + call(rng, vars_))
            elif k == 3:
                out.append("\tmoveq\t#%d,d%d" % (rng.randrange(-5, 5), rng.randrange(8)))
            elif k == 4:
                out.append("next:\t" + statement(rng, vars_))
            else:
                s = statement(rng, vars_)
                depth += s.endswith("{")
                out.append("\t" + s)
        out += ["\t}"] * min(depth, rng.randrange(depth + 1)) + ["}"]
    return out


def soupsource(rng):
    out = []
    for _ in range(rng.randrange(1, 60)):
        lead = rng.choice(["\t", "  ", ""])
        out.append(lead + " ".join(rng.choice(WORDS + CONSTS + REGS) for _ in range(rng.randrange(7))))
    return out


def randomsource(rng):
    lines = statementsource(rng) if rng.randrange(2) else soupsource(rng)
    end = "\r\n" if rng.randrange(4) else "\n"
    text = end.join(lines)
    return (text + end if rng.randrange(5) else text).encode()


def translate(tavik, source, funcs, work, env=None):
    if os.path.exists(work):
        shutil.rmtree(work)
    os.makedirs(work)
    shutil.copy(funcs, os.path.join(work, "funcs"))
    with open(os.path.join(work, "p.s"), "wb") as f:
        f.write(source)
    run = subprocess.run([os.path.abspath(tavik), "p.s"], cwd=work, capture_output=True, timeout=60, env=env)
    asm = os.path.join(work, "p.asm")
    output = open(asm, "rb").read() if os.path.exists(asm) else None
    return run.stdout, run.returncode, output


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("--random", type=int, default=3000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--funcs", default=os.path.join(ROOT, "build", "funcs"))
    ap.add_argument("--keep", help="a directory to keep each differing source in")
    ap.add_argument("--programs", type=int, default=0, help="programs of tests/diff/gen.py, seeds 1 to N")
    ap.add_argument("--generated", default="", help="sizes in MB of bench/gensource.py sources")
    ap.add_argument("--old-env", action="append", default=[], metavar="NAME=VALUE")
    ap.add_argument("--new-env", action="append", default=[], metavar="NAME=VALUE")
    args = ap.parse_args()
    env = lambda sets: dict(os.environ, **dict(e.split("=", 1) for e in sets))
    oldenv, newenv = env(args.old_env), env(args.new_env)

    sources = []
    for base, _, files in os.walk(os.path.join(ROOT, "tests")):
        for f in sorted(files):
            if f.endswith(".s") and ("golden" in base or base.endswith("run")):
                sources.append((os.path.relpath(os.path.join(base, f), ROOT), open(os.path.join(base, f), "rb").read()))
    rng = random.Random(args.seed)
    for i in range(args.random):
        sources.append(("random #%d" % i, randomsource(rng)))
    if args.programs:
        sys.path.insert(0, os.path.join(ROOT, "tests", "diff"))
        import gen
        import model
        table = model.readfuncs(args.funcs)
        for seed in range(1, args.programs + 1):
            sources.append(("program %d" % seed, gen.build(seed, table)[1].encode()))
    for mb in filter(None, args.generated.split(",")):
        path = os.path.join(tempfile.mkdtemp(prefix="samebytes-gen-"), "g.s")
        subprocess.run([sys.executable, os.path.join(ROOT, "bench", "gensource.py"), mb, path], check=True)
        sources.append(("generated %s MB" % mb, open(path, "rb").read()))
        shutil.rmtree(os.path.dirname(path))

    tmp = tempfile.mkdtemp(prefix="samebytes-")
    differ = 0
    outbytes = 0
    try:
        for name, src in sources:
            a = translate(args.old, src, args.funcs, os.path.join(tmp, "a"), oldenv)
            b = translate(args.new, src, args.funcs, os.path.join(tmp, "b"), newenv)
            outbytes += len(b[2] or b"")
            if a != b:
                differ += 1
                what = [w for w, x, y in zip(("console", "status", "output"), a, b) if x != y]
                print("DIFFERS (%s): %s" % (", ".join(what), name))
                if args.keep:
                    os.makedirs(args.keep, exist_ok=True)
                    with open(os.path.join(args.keep, "diff%d.s" % differ), "wb") as f:
                        f.write(src)
    finally:
        shutil.rmtree(tmp)
    extra = len(sources) - args.random - sum(1 for n, _ in sources if not n.startswith(("random", "program", "generated")))
    print("%d sources (%d of the tree, %d random, %d more), %d output bytes: %d differ"
          % (len(sources), len(sources) - args.random - extra, args.random, extra, outbytes, differ))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
