#!/usr/bin/env bash
# Runs one translated program on an emulated 68000: translates <name>.s, assembles it
# behind the start-up in start.inc (a5 at 0, so a5-relative globals are their own
# labels; main is called and its d0 becomes the exit status; trap #15 calls answered
# by a test table), links it into one writable segment and runs it under qemu-m68k.
# A program that puts its a5 area into the data section gets it at address 0, so its
# labels are also its a5 offsets (what narrow access writes as numbers).
# The exit status must equal the number in <name>.exit, and what the program prints
# must equal <name>.out where there is one.
set -u
tavik=$1 funcs=$2 case=$3
stem=${case%.s}
want=$(tr -d '\r\n ' < "$stem.exit")
for tool in m68k-linux-gnu-as m68k-linux-gnu-ld qemu-m68k; do
  command -v $tool >/dev/null || { echo "$tool is not installed"; exit 1; }
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$case" "$dir/prog.s"; cp "$funcs" "$dir/funcs"
cd "$dir"
"$tavik" prog.s > console.txt; rc=$?
if [ $rc -ne 0 ]; then echo "translation failed ($rc):"; cat console.txt; exit 1; fi
cat "$(dirname "$case")/start.inc" prog.asm > all.s
cat > rwx.ld <<'LD'
PHDRS { data PT_LOAD FLAGS(6); all PT_LOAD FLAGS(7); }
SECTIONS { . = 0; .data : { *(.data) } :data
           . = 0x1000; .text : { *(.text) *(.bss) } :all }
LD
m68k-linux-gnu-as --mri -m68000 -o all.o all.s || exit 1
m68k-linux-gnu-ld -z max-page-size=0x1000 -T rwx.ld -e 0x1000 -o prog all.o 2>&1 | grep -v 'RWX permissions'
[ -x prog ] || exit 1
timeout 20 qemu-m68k ./prog > out.txt; got=$?
if [ "$got" != "$want" ]; then echo "exit status $got, expected $want"; exit 1; fi
if [ -e "$stem.out" ] && ! cmp -s out.txt "$stem.out"; then
  echo "output differs from $stem.out:"; diff "$stem.out" out.txt; exit 1
fi
echo "exit status $got as expected"
