#!/usr/bin/env python3
"""tools/mkfuncs: the table it writes from a list, the faults it refuses, padding.

    mkfuncs_test.py MKFUNCS SAMPLE_LIST
"""
import os
import subprocess
import sys
import tempfile
import unittest

MKFUNCS = SAMPLE = None


def run(args, cwd):
    return subprocess.run([sys.executable, MKFUNCS] + args, cwd=cwd, capture_output=True, text=True)


class Mkfuncs(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def listfile(self, text, name="my.list"):
        with open(os.path.join(self.dir, name), "w") as f:
            f.write(text)
        return name

    def table(self, name="funcs"):
        with open(os.path.join(self.dir, name), "rb") as f:
            return f.read()

    def test_writes_the_table_sorted_byte_wise(self):
        name = self.listfile(
            "# a list of my own\n"
            "\n"
            "sound   0   7   2 2      # lower case sorts behind every upper-case name\n"
            "Beep    0   1\n"
            "GetPos  132 2   0\n"
            "Mode    2   61  160 2\n"
            "Bank    0   60  161\n"
            "Aa_1    4   4095 1 2 4\n")
        r = run([name], self.dir)
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        self.assertEqual(self.table(),
                         b"Aa_1\x004 4095 1 2 4 \r\n"
                         b"Bank\x000 60 161 \r\n"
                         b"Beep\x000 1 0 \r\n"
                         b"GetPos\x00132 2 0 \r\n"
                         b"Mode\x002 61 160 2 \r\n"
                         b"sound\x000 7 2 2 \r\n")

    def test_names_the_table_as_asked(self):
        name = self.listfile("Beep 0 1\n")
        os.mkdir(os.path.join(self.dir, "out"))
        r = run([name, "out/systab"], self.dir)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(self.table("out/systab"), b"Beep\x000 1 0 \r\n")
        self.assertEqual(sorted(os.listdir(self.dir)), ["my.list", "out"])

    def test_refuses_a_faulty_list_and_writes_nothing(self):
        cases = [
            ("1st 0 1", "1st cannot be called"),
            ("Get.W 0 1", "Get.W cannot be called"),
            ("Beep 0", "Beep needs a result descriptor and a call number"),
            ("Beep x 1", "the result descriptor x is no decimal number"),
            ("Beep 3 1", "the result descriptor 3 is none of 0, 1, 2, 4"),
            ("Beep 128 1", "the result descriptor 128 is none of"),
            ("Beep 0 4096", "the call number 4096 is above 4095"),
            ("Beep 0 -1", "the call number -1 is no decimal number"),
            ("Beep 0 1 3", "the size 3 of argument 1 is none of 1, 2 and 4"),
            ("Beep 0 1 2 0", "the size 0 of argument 2"),
            ("Beep 0 1 2 160", "the size 160 of argument 2 is none of 1, 2 and 4 (a selector code stands first)"),
            ("Beep 0 1 163", "the size 163 of argument 1"),
        ]
        for line, message in cases:
            with self.subTest(line=line):
                with open(os.path.join(self.dir, "funcs"), "wb") as f:
                    f.write(b"earlier\r\n")
                name = self.listfile("Good 0 2\n" + line + "\n")
                r = run([name], self.dir)
                self.assertEqual(r.returncode, 1)
                self.assertTrue(r.stderr.startswith("my.list:2: error: " + message), r.stderr)
                self.assertEqual(self.table(), b"earlier\r\n", "an earlier table stays")

    def test_reports_every_fault_with_its_line(self):
        name = self.listfile("Beep 0 1\nBeep 0 2\n\nPlot 0 3 5\n")
        r = run([name], self.dir)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr, "my.list:2: error: Beep is listed already, on line 1\n"
                                   "my.list:4: error: the size 5 of argument 1 is none of 1, 2 and 4\n")
        self.assertFalse(os.path.exists(os.path.join(self.dir, "funcs")))

    def test_refuses_more_than_the_indexed_part(self):
        name = self.listfile("".join("F%04d 0 %d\n" % (i, i % 4096) for i in range(1014)))
        r = run([name], self.dir)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr, "my.list: error: 1014 functions: only the first 1013 lines "
                                   "of a table are looked up\n")
        name = self.listfile("# nothing but a comment\n")
        r = run([name], self.dir)
        self.assertEqual(r.returncode, 1)
        self.assertIn("holds no function", r.stderr)

    def test_pads_behind_the_listed_functions(self):
        name = self.listfile("Beep 0 1\nzz0001 2 9\n")
        r = run(["--pad", "5", name], self.dir)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(self.table(),
                         b"Beep\x000 1 0 \r\n"
                         b"zz0000\x000 200 2 \r\n"
                         b"zz0001\x002 9 0 \r\n"
                         b"zz0002\x000 202 2 \r\n"
                         b"zz0003\x000 203 2 \r\n")
        # A listed name that the placeholders push behind the indexed part is refused.
        name = self.listfile("Beep 0 1\nzzz 0 2\n")
        r = run(["--pad", "1100", name], self.dir)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr, "my.list: error: zzz sorts to line 1100 of the padded table, "
                                   "behind the 1013 lines looked up\n")

    def test_the_sample_list(self):
        r = run(["--pad", "1100", SAMPLE, "sample"], self.dir)
        self.assertEqual(r.returncode, 0, r.stderr)
        rows = self.table("sample").split(b"\r\n")[:-1]
        self.assertEqual(len(rows), 1100)
        names = [row.split(b"\0")[0] for row in rows]
        self.assertEqual(names, sorted(names))
        self.assertIn(b"GetWord\x002 43 0 ", rows)
        self.assertIn(b"SelectMode\x002 61 160 2 ", rows)
        # Names a program of one's own is likely to use for itself are not taken.
        for own in (b"wait", b"alpha", b"main", b"loop", b"sum"):
            self.assertNotIn(own, names)

    def test_usage(self):
        for args in ([], ["--pad"], ["--pad", "x", "l"], ["a", "b", "c"], ["-x"]):
            with self.subTest(args=args):
                r = run(args, self.dir)
                self.assertEqual(r.returncode, 2)
                self.assertEqual(r.stderr, "usage: mkfuncs [--pad LINES] LIST [TABLE]\n")


if __name__ == "__main__":
    MKFUNCS, SAMPLE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=1)
