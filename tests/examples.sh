#!/usr/bin/env bash
# The example project as a user runs it: "make run" in a copy of examples/ translates,
# assembles and links hello and runs it under qemu-m68k; table shows what the
# start-up answers; a source with errors leaves no .asm behind for a later make. The
# copy starts clean, whatever an earlier make left in the tree.
set -u
tavik=$1 examples=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
for tool in make m68k-linux-gnu-as m68k-linux-gnu-ld qemu-m68k; do
  command -v $tool >/dev/null || fail "$tool is not installed"
done
cp -r "$examples" "$tmp/examples"
cd "$tmp/examples"
# What an earlier "make run" built in the tree (README's first command) is not ours.
make -s clean >/dev/null || fail "make clean"

make -s run TAVIK="$tavik" >run.txt 2>&1 || { cat run.txt; fail "make run"; }
printf 'Tavik  Version 1.37\nHello from tavik\nThe sum of 1 to 8 is 36\n' >want.txt
cmp -s run.txt want.txt || { diff want.txt run.txt; fail "the output of make run"; }
[ -f hello.asm ] || fail "hello.asm is not kept"

make -s table TAVIK="$tavik" >/dev/null || fail "make table"
printf 'K' | timeout 20 qemu-m68k ./table >table.txt; rc=$?
[ $rc -eq 0 ] || fail "table ended with status $rc"
printf 'PutNum: -1234567 2147483647\nPutHex: 00C0FFEE\nPutByte: 200\nAdd3: 2500\nSumFive: 54321\nGetKey: 75\n\a' >want.txt
cmp -s table.txt want.txt || { diff want.txt table.txt; fail "the output of table"; }

# tavik and C calling each other.
command -v m68k-linux-gnu-gcc >/dev/null || fail "m68k-linux-gnu-gcc is not installed"
make -s interop TAVIK="$tavik" >/dev/null || fail "make interop"
timeout 20 qemu-m68k ./interop >interop.txt; rc=$?
[ $rc -eq 0 ] || fail "interop ended with status $rc"
printf '21\n13\n' >want.txt
cmp -s interop.txt want.txt || { diff want.txt interop.txt; fail "the output of interop"; }

# Only the .asm of a source rule reaches the assembler: a broken source stops make,
# and its .asm (written all the same) is deleted.
printf 'main() {\r\n\td0 += 12x\r\n}\r\n' >broken.s
make -s broken.o TAVIK="$tavik" >broken.txt 2>&1 && fail "make took a source with errors"
grep -q '^    line 2  Illegal operand' broken.txt || { cat broken.txt; fail "no report"; }
[ -e broken.asm ] && fail "broken.asm was left behind"
[ -e broken.o ] && fail "broken.o was made"
make -s clean
[ "$(ls | sort | tr '\n' ' ')" = "Makefile broken.s broken.txt cpart.c hello.s interop.s interop.txt run.txt start.asm table.s table.txt want.txt " ] \
  || fail "make clean left: $(ls)"
echo "examples: make run, table, interop and a broken source as expected"
