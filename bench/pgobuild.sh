#!/usr/bin/env bash
# A Release build of tavik tuned by profile feedback (GCC only):
#
#   bench/pgobuild.sh [BUILD_DIR]      (default: build-pgo)
#
# The program is built to record where its runs spend their time, translates a
# training set (a generated source of every statement form, as bench/gensource.py
# writes them, and every source of tests/golden and tests/run), and is built anew in
# the same directory from what those runs recorded, with the C++ runtime linked in
# (TAVIK_STATIC_RUNTIME, a millisecond less to start). The result is BUILD_DIR/tavik,
# which bench/compare.sh takes as its argument. The output of the program is the
# same with or without the feedback; only the layout of its code changes.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m -- "${1:-$ROOT/build-pgo}")

configure() {
  cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DTAVIK_STATIC_RUNTIME=ON -DTAVIK_PGO="$1" >/dev/null
}

rm -rf "$build/pgo-profile"
configure GENERATE
cmake --build "$build" --target tavik funcstable >/dev/null

train=$(mktemp -d "${TMPDIR:-/tmp}/tavik-pgo.XXXXXX")
trap 'rm -rf "$train"' EXIT
cp "$build/funcs" "$train/funcs"
python3 "$ROOT/bench/gensource.py" 2 "$train/gen.s"
n=0
for s in "$train/gen.s" "$ROOT"/tests/golden/*/*.s "$ROOT"/tests/run/*.s; do
  # Each source in a directory of its own beside the table, as a user runs it; a
  # source that reports errors trains the paths of the reports.
  d="$train/$((n += 1))"
  mkdir -p "$d"
  cp "$s" "$d/" && cp "$train/funcs" "$d/"
  for inc in "$(dirname "$s")"/*.i; do [ -e "$inc" ] && cp "$inc" "$d/"; done
  (cd "$d" && "$build/tavik" "$(basename "$s")" >/dev/null 2>&1) || true
done
echo "pgobuild.sh: trained on $n sources" >&2

configure USE
cmake --build "$build" --target tavik funcstable >/dev/null
echo "pgobuild.sh: $build/tavik" >&2
