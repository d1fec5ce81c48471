#!/usr/bin/env bash
# The long fuzz run: builds the fuzz target in build-san (as tools/test.sh does) and
# runs it for the given time, 4 hours unless told, in as many processes as asked.
# The corpus it grows stays in build-san/tests/fuzz/corpus; an input that breaks a
# rule is written to build-san/tests/fuzz/artifacts/ and ends the run.
#   tools/fuzz.sh [seconds [processes]]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-14400}
jobs=${2:-1}
cmake -S . -B build-san -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTAVIK_WERROR=ON \
  -DTAVIK_SANITIZE=ON -DTAVIK_FUZZ=ON >/dev/null
cmake --build build-san --target translate_fuzz fuzzseeds
dir=build-san/tests/fuzz
mkdir -p "$dir/corpus" "$dir/artifacts"
fork=()
[ "$jobs" -gt 1 ] && fork=(-fork="$jobs")
exec "$dir/translate_fuzz" "${fork[@]}" -max_total_time="$seconds" -max_len=8192 -timeout=20 \
  -rss_limit_mb=2560 -print_final_stats=1 -dict=tests/fuzz/tavik.dict \
  -artifact_prefix="$dir/artifacts/" "$dir/corpus" "$dir/seeds"
