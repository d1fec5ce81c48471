#!/usr/bin/env python3
"""Checks every example of the documentation against the program, so the guide
cannot drift from what tavik does.

    guide.py TAVIK FUNCS REPO DOC.md...

An example is a run of fenced blocks in a document:

    ```file NAME        a file made beside the source (any number, before the source)
    ```tavik [NAME.s] [noasm] [status=N] [same=PATH] [VAR=value]...
                        the source, translated as NAME.s (prog.s when none is given)
    ```asm              the output file, byte for byte (each LF read as CR LF)
    ```console          standard output; without it, the banner alone
    ```stderr           standard error; without it, nothing

The exit status must be 1 when the console or standard error shows a report, else 0
(status=N says otherwise). The output must assemble with m68k-linux-gnu-as --mri
-m68000 unless the run reported errors or noasm is given. A block of any kind with
same=PATH (```c same=examples/x.c) must equal that file of the repository.
"""
import os
import shutil
import subprocess
import sys
import tempfile

BANNER = "Tavik  Version 1.37\n"


def blocks(path):
    """(line number, info words, text) of every fenced block of a document."""
    out = []
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    k = 0
    while k < len(lines):
        line = lines[k]
        if line.startswith("```") and line.strip() != "```":
            info, start, body = line[3:].split(), k + 1, []
            k += 1
            while k < len(lines) and lines[k] != "```":
                body.append(lines[k])
                k += 1
            out.append((start, info, "".join(b + "\n" for b in body)))
        k += 1
    return out


def visible(s):
    return s.replace("\t", "\\t").replace("\r", "\\r").replace("\n", "\\n")


def firstdiff(want, got):
    w, g = want.splitlines(True), got.splitlines(True)
    i = 0
    while i < len(w) and i < len(g) and w[i] == g[i]:
        i += 1
    return "line %d\n      expected: %s\n      actual:   %s" % (
        i + 1, visible(w[i]) if i < len(w) else "(end)", visible(g[i]) if i < len(g) else "(end)")


def crlf(text):
    return text.replace("\n", "\r\n")


def outname(source):
    return source.split(".", 1)[0] + ".asm"


def options(info):
    opts = {"name": "prog.s", "asm": True, "status": None, "same": None, "env": {}}
    for word in info[1:]:
        if word == "noasm":
            opts["asm"] = False
        elif word.startswith("status="):
            opts["status"] = int(word[7:])
        elif word.startswith("same="):
            opts["same"] = word[5:]
        elif "=" in word:
            var, value = word.split("=", 1)
            opts["env"][var] = value
        else:
            opts["name"] = word
    return opts


def sameas(repo, rel, text):
    try:
        with open(os.path.join(repo, rel), "rb") as f:
            want = f.read().decode().replace("\r\n", "\n")
    except OSError as e:
        return "same=%s: %s" % (rel, e)
    return None if want == text else "differs from %s at %s" % (rel, firstdiff(want, text))


def check(tavik, funcs, ex):
    """The faults of one example, [] when it holds."""
    opts, faults = ex["opts"], []
    with tempfile.TemporaryDirectory(prefix="tavik-guide-") as tmp:
        for name, text in ex["files"]:
            with open(os.path.join(tmp, name), "wb") as f:
                f.write(crlf(text).encode())
        with open(os.path.join(tmp, opts["name"]), "wb") as f:
            f.write(crlf(ex["source"]).encode())
        shutil.copy(funcs, os.path.join(tmp, "funcs"))
        env = dict(os.environ)
        env.pop("TAVIK_DIAGNOSTICS", None)
        env.update(opts["env"])
        r = subprocess.run([tavik, opts["name"]], cwd=tmp, env=env, capture_output=True)
        console, errors = r.stdout.decode(), r.stderr.decode()
        want = ex.get("console", BANNER)
        if console != want:
            faults.append("console: " + firstdiff(want, console))
        want = ex.get("stderr", "")
        if errors != want:
            faults.append("standard error: " + firstdiff(want, errors))
        reported = "\n    line " in console or "failed to open include" in console or ": error:" in errors
        status = opts["status"] if opts["status"] is not None else (1 if reported else 0)
        if r.returncode != status:
            faults.append("exit status %d, expected %d" % (r.returncode, status))
        out = os.path.join(tmp, outname(opts["name"]))
        if "asm" not in ex:
            faults.append("no ```asm block follows the source")
            return faults
        try:
            with open(out, "rb") as f:
                got = f.read().decode("latin-1")
        except OSError:
            faults.append("no output file %s" % outname(opts["name"]))
            return faults
        want = crlf(ex["asm"])
        if got != want:
            faults.append("output: " + firstdiff(want, got))
        if opts["asm"] and status == 0 and not faults:
            a = subprocess.run(["m68k-linux-gnu-as", "--mri", "-m68000", "-o", "out.o", outname(opts["name"])],
                               cwd=tmp, capture_output=True, text=True)
            if a.returncode != 0:
                faults.append("the assembler refuses the output:\n" + a.stderr)
    return faults


def main(argv):
    tavik, funcs, repo, docs = os.path.abspath(argv[1]), os.path.abspath(argv[2]), argv[3], argv[4:]
    if shutil.which("m68k-linux-gnu-as") is None:
        print("m68k-linux-gnu-as is not installed")
        return 1
    failed = checked = 0
    for doc in docs:
        examples, files, current = [], [], None
        for line, info, text in blocks(doc):
            kind = info[0]
            where = "%s:%d" % (os.path.relpath(doc, repo), line)
            for word in info[1:]:
                if word.startswith("same="):
                    fault = sameas(repo, word[5:], text)
                    if fault:
                        print("FAILED %s: %s" % (where, fault))
                        failed += 1
            if kind == "file":
                files.append((info[1], text))
            elif kind == "tavik":
                current = {"where": where, "opts": options(info), "source": text, "files": files}
                examples.append(current)
                files = []
            elif kind in ("asm", "console", "stderr"):
                if current is None or kind in current:
                    print("FAILED %s: a ```%s block without its ```tavik source" % (where, kind))
                    failed += 1
                else:
                    current[kind] = text
            else:
                current = None  # any other block ends the example
        for ex in examples:
            faults = check(tavik, funcs, ex)
            checked += 1
            if faults:
                failed += 1
                print("FAILED %s:\n  %s" % (ex["where"], "\n  ".join(faults)))
    print("%d examples checked, %d failed" % (checked, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
