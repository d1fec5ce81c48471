#!/usr/bin/env python3
"""Random programs against the model: for each seed, the generator writes a program,
the model predicts what it prints and which lines tavik refuses, and the program is
translated with tavik, assembled with m68k-linux-gnu-as --mri -m68000, linked behind
the start-up of tests/run and run under qemu-m68k. A mismatch is shrunk (items are
dropped while the same kind of mismatch stays) and saved as a reproducer.

    difftest.py --seeds 1-200 -j 8            a fixed set (the test suite runs one)
    difftest.py --minutes 30 --out repro/     a long campaign from random seeds
"""
import argparse
import multiprocessing
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import gen     # noqa: E402
import model   # noqa: E402
import tree    # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
STARTUP = os.path.join(ROOT, "tests", "run", "start.inc")
# The a5 area is the data section at address 0 (a5 is 0, so every variable's label
# is its a5 offset and the numbered forms of narrow access reach the same bytes);
# the code follows at 0x1000 in one writable segment, as tests/emulate.sh links it.
LINKSCRIPT = """PHDRS { data PT_LOAD FLAGS(6); all PT_LOAD FLAGS(7); }
SECTIONS { . = 0; .data : { *(.data) } :data
           . = 0x1000; .text : { *(.text) *(.bss) } :all }
"""
REPORT = re.compile(r"^    line (\d+)  (.*)$")


class Rig:
    """One working directory and the tools a program goes through."""

    def __init__(self, tavik, funcs, parent=None):
        self.tavik = os.path.abspath(tavik)
        self.dir = tempfile.mkdtemp(prefix="tavikdiff", dir=parent)
        shutil.copy(funcs, os.path.join(self.dir, "funcs"))
        with open(os.path.join(self.dir, "rwx.ld"), "w") as f:
            f.write(LINKSCRIPT)
        with open(STARTUP, "rb") as f:
            self.startup = f.read()

    def run(self, text):
        """What the machine makes of a program: a dict with the console reports,
        assembler errors, output and exit status."""
        d = self.dir
        res = {"reports": {}, "stage": None, "detail": "", "out": b"", "status": None, "asm": b""}
        for name in ("prog.asm", "prog", "all.o"):
            p = os.path.join(d, name)
            if os.path.exists(p):
                os.remove(p)
        with open(os.path.join(d, "prog.s"), "wb") as f:
            f.write(text.encode("latin-1"))
        env = dict(os.environ)
        env.pop("TAVIK_DIAGNOSTICS", None)   # the reports in the form they are read here
        t = subprocess.run([self.tavik, "prog.s"], cwd=d, capture_output=True, timeout=60, env=env)
        console = t.stdout.decode("latin-1")
        for line in console.split("\n"):
            m = REPORT.match(line.rstrip("\r"))
            if m:
                res["reports"][int(m.group(1))] = model.MESSAGES.get(m.group(2).strip(), m.group(2))
        if t.returncode not in (0, 1) or not os.path.exists(os.path.join(d, "prog.asm")):
            res["stage"], res["detail"] = "translate", f"status {t.returncode}\n{console}"
            return res
        with open(os.path.join(d, "prog.asm"), "rb") as f:
            res["asm"] = f.read()
        with open(os.path.join(d, "all.s"), "wb") as f:
            f.write(self.startup + res["asm"])
        a = subprocess.run(["m68k-linux-gnu-as", "--mri", "-m68000", "-o", "all.o", "all.s"],
                           cwd=d, capture_output=True)
        if a.returncode != 0:
            res["stage"], res["detail"] = "assemble", a.stderr.decode("latin-1")
            return res
        ld = subprocess.run(["m68k-linux-gnu-ld", "-z", "max-page-size=0x1000", "-T", "rwx.ld",
                             "-e", "0x1000", "-o", "prog", "all.o"], cwd=d, capture_output=True)
        if not os.path.exists(os.path.join(d, "prog")):
            res["stage"], res["detail"] = "link", ld.stderr.decode("latin-1")
            return res
        try:
            q = subprocess.run(["qemu-m68k", "./prog"], cwd=d, capture_output=True, timeout=20)
        except subprocess.TimeoutExpired:
            res["stage"], res["detail"] = "timeout", ""
            return res
        res["out"] = q.stdout
        if q.returncode < 0 or b"uncaught target signal" in q.stderr:
            res["stage"], res["detail"] = "crash", q.stderr.decode("latin-1")
            return res
        res["status"] = q.returncode
        return res


def compare(pred, res):
    """The kind of a mismatch between the model's prediction and the run, or None."""
    out, status, refusals, _ = pred
    reps = res["reports"]
    missing = [n for n in refusals if n not in reps]
    extra = [n for n in reps if n not in refusals]
    wrongcode = [n for n in refusals if n in reps and reps[n] not in refusals[n]]
    if missing:
        return "refusal-missing"
    if extra:
        return "refusal-extra"
    if wrongcode:
        return "refusal-code"
    if res["stage"]:
        return res["stage"]
    if res["out"] != out:
        return "output"
    if status is not None and res["status"] != status:
        return "status"
    return None


def statements(text):
    """The statement and instruction lines of a program (indented, not comments)."""
    n = 0
    for line in text.split("\r\n"):
        s = line.strip()
        if line[:1] in ("\t", " ") and s and s[0] not in ";*}" and not s.endswith(":"):
            n += 1
    return n


class Check:
    """Runs a program through the model and the machine, and tells its mismatch."""

    def __init__(self, rig, funcs):
        self.rig, self.funcs = rig, funcs

    def __call__(self, top, seed):
        text = tree.render(top, seed)
        try:
            pred = model.predict(text, self.funcs, STATE.get("exclude", ()))
        except (model.Hazard, model.Unsupported):
            return None, None, None, text
        res = self.rig.run(text)
        return compare(pred, res), pred, res, text


def shrink(top, seed, kind, check, budget=600):
    """Drops items, and blocks in favour of their parts, while the mismatch stays."""
    tries = 0

    def same():
        nonlocal tries
        tries += 1
        return check(top, seed)[0] == kind

    changed = True
    while changed and tries < budget:
        changed = False
        for s in tree.seqs(top):
            chunk = max(1, len(s.items) // 2)
            while chunk >= 1 and tries < budget:
                i = 0
                while i < len(s.items) and tries < budget:
                    saved = s.items[i:i + chunk]
                    del s.items[i:i + chunk]
                    if same():
                        changed = True
                    else:
                        s.items[i:i] = saved
                        i += chunk
                chunk //= 2
            for i, it in enumerate(list(s.items)):
                if tries >= budget:
                    break
                if isinstance(it, tree.Block):
                    parts = [it.then] + ([it.els] if it.els is not None else [])
                    for part in parts:
                        s.items[i:i + 1] = [tree.Seq(part.items)]
                        if same():
                            changed = True
                            break
                        s.items[i:i + 1] = [it]
                    else:
                        if it.els is not None:
                            els, it.els = it.els, None
                            if same():
                                changed = True
                            else:
                                it.els = els
    return top


def save(outdir, seed, kind, top, pred, res, original):
    os.makedirs(outdir, exist_ok=True)
    stem = os.path.join(outdir, f"seed{seed}-{kind}")
    text = tree.render(top, seed)
    with open(stem + ".s", "wb") as f:
        f.write(text.encode("latin-1"))
    out, status, refusals, _ = pred
    with open(stem + ".txt", "w") as f:
        f.write(f"seed {seed}: {kind} (program of {statements(original)} statements shrunk to "
                f"{statements(text)})\n\n")
        f.write("model refuses: " + ", ".join(f"line {n} code {sorted(c)}" for n, c in sorted(refusals.items())) + "\n")
        f.write("tavik refuses: " + ", ".join(f"line {n} code {c}" for n, c in sorted(res["reports"].items())) + "\n")
        if res["stage"]:
            f.write(f"stage {res['stage']}:\n{res['detail']}\n")
        f.write(f"exit status: model {status}, machine {res['status']}\n")
        f.write("--- model output\n" + out.decode("latin-1"))
        f.write("--- machine output\n" + res["out"].decode("latin-1"))
    with open(stem + ".asm", "wb") as f:
        f.write(res["asm"])
    return stem


STATE = {}


def worker_init(tavik, funcs, outdir, doshrink, exclude, tmp):
    STATE["exclude"] = exclude
    STATE["rig"] = Rig(tavik, funcs, tmp)
    STATE["funcs"] = model.readfuncs(funcs)
    STATE["outdir"] = outdir
    STATE["shrink"] = doshrink


def one(seed):
    """Runs one seed; returns (seed, kind or None, statements, steps, reproducer or None)."""
    funcs = STATE["funcs"]
    check = Check(STATE["rig"], funcs)
    try:
        top, text, pred = gen.build(seed, funcs, STATE["exclude"])
    except model.Unsupported as e:
        return seed, "model-unsupported", 0, 0, str(e)
    except Exception as e:   # a fault of the tool itself: name the seed and go on
        return seed, "tool-error", 0, 0, f"{type(e).__name__}: {e}"
    res = STATE["rig"].run(text)
    kind = compare(pred, res)
    steps = pred[3]
    stem = None
    if kind:
        if STATE["shrink"]:
            top = shrink(top, seed, kind, check)
            k2, pred2, res2, _ = check(top, seed)
            if k2 == kind:
                pred, res = pred2, res2
        stem = save(STATE["outdir"], seed, kind, top, pred, res, text)
    return seed, kind, statements(text), steps, stem


def checkfile(a):
    """Runs one source file through the model and the machine and shows both."""
    with open(a.check, "rb") as f:
        text = f.read().decode("latin-1")
    funcs = model.readfuncs(a.funcs)
    try:
        pred = model.predict(text, funcs)
    except (model.Hazard, model.Unsupported) as e:
        print(f"the model does not run this program: {e}")
        return 2
    tmp = tempfile.mkdtemp(prefix="tavikdiff")
    try:
        res = Rig(a.tavik, a.funcs, tmp).run(text)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    kind = compare(pred, res)
    out, _, refusals, _ = pred
    print("model refuses: " + ", ".join(f"line {n} code {sorted(c)}" for n, c in sorted(refusals.items())))
    print("tavik refuses: " + ", ".join(f"line {n} code {c}" for n, c in sorted(res["reports"].items())))
    if res["stage"]:
        print(f"stage {res['stage']}: {res['detail'].strip()}")
    print("--- model output\n" + out.decode("latin-1") + "--- machine output\n" + res["out"].decode("latin-1"), end="")
    print(f"--- {kind or 'same'}")
    return 1 if kind else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--tavik", default=os.path.join(ROOT, "build", "tavik"))
    ap.add_argument("--funcs", default=os.path.join(ROOT, "build", "funcs"))
    ap.add_argument("--seeds", help="a range A-B of seeds (both included)")
    ap.add_argument("--minutes", type=float, help="run random seeds for this long")
    ap.add_argument("--count", type=int, help="stop after this many programs")
    ap.add_argument("--start", type=int, help="first seed of a campaign (default: from the clock)")
    ap.add_argument("-j", "--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--out", default="diff-repro", help="directory for reproducers")
    ap.add_argument("--no-shrink", action="store_true")
    ap.add_argument("--exclude", action="append", default=[], choices=sorted(gen.EXCLUDABLE),
                    help="leave a construct out while a fault in it is open (see README.md)")
    ap.add_argument("--quiet", action="store_true")
    ap.add_argument("--check", metavar="FILE", help="one program (a reproducer): model against machine")
    a = ap.parse_args()
    if a.check:
        return checkfile(a)
    for tool in ("m68k-linux-gnu-as", "m68k-linux-gnu-ld", "qemu-m68k"):
        if not shutil.which(tool):
            print(f"{tool} is not installed")
            return 2
    if a.seeds:
        lo, hi = (int(x) for x in a.seeds.split("-"))
        seeds = iter(range(lo, hi + 1))
    else:
        start = a.start if a.start is not None else int(time.time()) % 1000000 * 1000
        seeds = iter(range(start, start + 10 ** 9))
    deadline = time.time() + a.minutes * 60 if a.minutes else None
    tmp = tempfile.mkdtemp(prefix="tavikdiff")
    try:
        summary = campaign(a, seeds, deadline, tmp)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return summary


def campaign(a, seeds, deadline, tmp):
    limit = a.count
    t0 = time.time()
    progs = stmts = steps = 0
    found = {}
    # The pool takes seeds as fast as its feeder yields them; the feeder waits for a free
    # place among a few per job, so that a campaign stops at its time and not when a queue
    # filled meanwhile has run out.
    places = threading.Semaphore(a.jobs * 3)
    with multiprocessing.Pool(a.jobs, worker_init,
                              (a.tavik, a.funcs, a.out, not a.no_shrink, a.exclude, tmp)) as pool:
        def feed():
            n = 0
            for s in seeds:
                places.acquire()
                if deadline and time.time() > deadline:
                    return
                if limit and n >= limit:
                    return
                n += 1
                yield s
        for seed, kind, ns, nsteps, stem in pool.imap_unordered(one, feed(), chunksize=1):
            places.release()
            progs += 1
            stmts += ns
            steps += nsteps
            if kind:
                found.setdefault(kind, []).append((seed, stem))
                if not a.quiet:
                    print(f"seed {seed}: {kind}" + (f" ({stem})" if kind in ("model-unsupported", "tool-error") else f" -> {stem}.s"), flush=True)
    secs = time.time() - t0
    print(f"{progs} programs, {stmts} statements ({steps} run), {secs:.0f} seconds, "
          f"{sum(len(v) for v in found.values())} mismatches" +
          "".join(f"; {k}: {len(v)}" for k, v in sorted(found.items())))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
