#!/usr/bin/env bash
# Rewrites the expected files of the named golden cases from what the built program
# gives and prints a unified diff of each file it changed, for review: every changed
# line must still be right by the rules before it is committed. Never part of a test run.
#
#   tests/golden/update.sh calls/refuse arith/mul ...
#
# The program is taken from the build directory, $TAVIK_BUILD or else build/, which
# is brought up to date first.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${TAVIK_BUILD:-$root/build}
[ $# -gt 0 ] || { echo "usage: $0 AREA/NAME ..." >&2; exit 2; }
[ -f "$build/build.ninja" ] || [ -f "$build/Makefile" ] \
  || { echo "no build in $build: configure and build first" >&2; exit 2; }
cmake --build "$build" --target tavik golden funcstable >/dev/null || exit 2
fail=0
for name in "$@"; do
  name=${name#tests/golden/}
  name=${name%.s}
  case=$root/tests/golden/$name.s
  if [ ! -f "$case" ]; then echo "no case $name ($case)" >&2; fail=1; continue; fi
  echo "=== $name"
  (cd "$root" && "$build/tests/golden" --update "$build/tavik" "$build/funcs" "tests/golden/$name.s") \
    || fail=1
done
exit $fail
