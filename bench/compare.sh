#!/usr/bin/env bash
# Throughput and memory of tavik, side by side with the GNU assembler on tavik's
# own output of the same source.
#
#   bench/compare.sh [-n RUNS] [-s SIZES] [-t median|min] [-k DIR] [-r REF] [TAVIK]
#
#   TAVIK   the tavik program to measure (default: build-rel/tavik of this tree)
#   -n      runs of tavik and of the assembler for each size (default 5)
#   -s      source sizes in MB of 2^20 bytes, separated by commas (default 4,64)
#   -t      the statistic of the wall times the figures use: median (default) or min
#   -k DIR  keep in DIR the generated sources (gen<size>.s, a '.' of the size
#           written as '_'), the system-call table and TAVIK's last outputs; a
#           source already there is used as it is, so a later run (with another
#           build) translates the very same bytes
#   -r REF  translate each source once more with the tavik program REF and compare
#           console, exit status and output with TAVIK's, byte for byte
#
# For each size bench/gensource.py writes the source; TAVIK translates it and
# m68k-linux-gnu-as --mri -m68000 assembles the output, RUNS times each, turn
# about. A translation must end with status 0 and no report, an assembly with
# status 0. Printed for each size: the source and output sizes, tavik's time and
# MB/s, the assembler's time and its ratio to tavik's, tavik's peak RSS (from
# /usr/bin/time -f %M) in MB, less the source size, and over the source size;
# then tavik's time per MB at the largest size over that at the smallest.
set -u
export LC_ALL=C

ROOT=$(cd "$(dirname "$0")/.." && pwd)
runs=5 sizes=4,64 stat=median keep="" ref=""

usage() { sed -n '5,16s/^# \{0,1\}//p' "$0"; exit 2; }
fail() { echo "compare.sh: $*" >&2; exit 2; }

while getopts "n:s:t:k:r:h" opt; do
  case $opt in
    n) runs=$OPTARG ;;
    s) sizes=$OPTARG ;;
    t) stat=$OPTARG ;;
    k) keep=$OPTARG ;;
    r) ref=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -le 1 ] || usage
[[ $runs =~ ^[1-9][0-9]*$ ]] || fail "-n wants a positive count of runs, not '$runs'"
[ "$stat" = median ] || [ "$stat" = min ] || fail "-t wants median or min, not '$stat'"
IFS=, read -r -a sizelist <<<"$sizes"
[ ${#sizelist[@]} -gt 0 ] || fail "-s wants at least one size"
for s in "${sizelist[@]}"; do
  [[ $s =~ ^[0-9]+(\.[0-9]+)?$ ]] && [ "$(awk -v s="$s" 'BEGIN { print (s > 0) }')" = 1 ] ||
    fail "-s wants sizes in MB such as 4,64, not '$s'"
done

# A program given with a directory is taken by its full path (the runs happen
# elsewhere); a bare name is looked up along PATH.
program() {
  local p
  if [[ $1 == */* ]]; then p=$(realpath -e -- "$1" 2>/dev/null) || fail "no program $1"
  else p=$(command -v -- "$1") || fail "no program $1 along PATH"; fi
  [ -f "$p" ] && [ -x "$p" ] || fail "$1 is not an executable program"
  echo "$p"
}
tavik=$(program "${1:-$ROOT/build-rel/tavik}")
[ -z "$ref" ] || ref=$(program "$ref")
as=$(command -v m68k-linux-gnu-as) || fail "m68k-linux-gnu-as is not installed (binutils-m68k-linux-gnu)"
[ -x /usr/bin/time ] || fail "/usr/bin/time is not installed (package time); it measures the peak RSS"
command -v python3 >/dev/null || fail "python3 is not installed"

if [ -n "$keep" ]; then
  mkdir -p -- "$keep" || fail "cannot make $keep"
  work=$(realpath -- "$keep")
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/tavik-bench.XXXXXX") || fail "cannot make a work directory"
  trap 'rm -rf "$work"' EXIT
fi
cd "$work" || fail "cannot enter $work"
# The same table for every build measured: the current directory is searched first.
python3 "$ROOT/tools/mkfuncs" --pad 1100 "$ROOT/tools/funcs.txt" funcs || fail "tools/mkfuncs failed"

# pick median|min COUNT...: that statistic of microsecond counts, in seconds.
pick() {
  local want=$1
  shift
  printf '%s\n' "$@" | sort -n | awk -v want="$want" '
    { v[NR] = $1 }
    END {
      if (want == "min") x = v[1]
      else if (NR % 2) x = v[(NR + 1) / 2]
      else x = (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%.4f", x / 1e6
    }'
}

# One translation by program $1 of $2 in the current directory; console in $3.
translate() {
  local rc
  /usr/bin/time -f %M -o rss "$1" "$2" >"$3" 2>&1
  rc=$?
  if [ $rc -ne 0 ] || grep -q '^    line ' "$3"; then
    echo "compare.sh: $1 $2 ended with status $rc; its console:" >&2
    head -20 "$3" >&2
    fail "the generated source must translate without a report (keep it with -k DIR to look)"
  fi
}

load=$(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null)
declare -A tv_t as_t tv_min as_min rss_kb src_b out_b same
status=0
for s in "${sizelist[@]}"; do
  # tavik cuts the output name at the first '.', so a size such as 0.5 becomes gen0_5
  src=gen${s/./_}.s out=gen${s/./_}.asm
  if [ -n "$keep" ] && [ -s "$src" ]; then
    echo "using the kept source $work/$src (remove it to generate it anew)" >&2
  else
    echo "generating a $s MB source" >&2
    python3 "$ROOT/bench/gensource.py" "$s" "$src" || fail "bench/gensource.py failed"
  fi
  src_b[$s]=$(stat -c %s "$src")
  tv=() asm=() peak=0
  for ((i = 1; i <= runs; i++)); do
    echo "  $s MB: run $i of $runs" >&2
    # Wall times in microseconds from bash's own clock; the assembler runs under
    # /usr/bin/time too, so both times include the same start-up of that program.
    t0=${EPOCHREALTIME/./}; translate "$tavik" "$src" console; t1=${EPOCHREALTIME/./}
    tv+=($((t1 - t0)))
    kb=$(tail -1 rss)
    [ "$kb" -gt "$peak" ] && peak=$kb
    t0=${EPOCHREALTIME/./}
    /usr/bin/time -f %M -o rss "$as" --mri -m68000 -o gen.o "$out" 2>aslog; rc=$?
    t1=${EPOCHREALTIME/./}
    if [ $rc -ne 0 ] || grep -q -i 'error' aslog; then
      head -20 aslog >&2
      fail "the assembler refused tavik's output of the $s MB source (status $rc)"
    fi
    [ -s aslog ] && [ "$i" = 1 ] && { echo "  assembler messages:" >&2; head -5 aslog >&2; }
    asm+=($((t1 - t0)))
  done
  rm -f gen.o aslog rss
  tv_t[$s]=$(pick "$stat" "${tv[@]}") as_t[$s]=$(pick "$stat" "${asm[@]}")
  tv_min[$s]=$(pick min "${tv[@]}") as_min[$s]=$(pick min "${asm[@]}") rss_kb[$s]=$peak
  out_b[$s]=$(stat -c %s "$out")
  if [ -n "$ref" ]; then
    mkdir -p ref && ln -sf "../$src" "ref/$src" && cp funcs ref/
    (cd ref && "$ref" "$src" >console 2>&1; echo $? >status)
    if cmp -s console ref/console && [ "$(cat ref/status)" = 0 ] && cmp -s "$out" "ref/$out"; then
      echo "  $s MB: console, status and output the same as $ref's" >&2
      same[$s]=same
      rm -f "ref/$out" ref/console ref/status
    else
      echo "  $s MB: DIFFERENT from $ref (status $(cat ref/status))${keep:+; its output is $work/ref/$out}" >&2
      same[$s]=DIFFERENT status=1
      [ -n "$keep" ] && cp console "ref/console.measured"
    fi
  fi
  rm -f console
  [ -n "$keep" ] || rm -f "$out" "$src"
done

echo "tavik      $tavik"
echo "assembler  $("$as" --version | head -1) ($as --mri -m68000)"
echo "runs       $runs of each per size; times are the $stat wall time, min beside it"
echo "load       $load (load average before the runs)"
echo "MB         2^20 bytes; RSS is tavik's peak RSS, RSS-src that less the source size"
echo
printf '%7s %9s %9s %8s %8s %7s %8s %8s %8s %8s %8s %7s%s\n' "size MB" "source MB" "output MB" \
  "tavik s" "min" "MB/s" "as s" "min" "as/tavik" "RSS MB" "RSS-src" "RSS/src" "${ref:+  vs ref}"
for s in "${sizelist[@]}"; do
  awk -v s="$s" -v sb="${src_b[$s]}" -v ob="${out_b[$s]}" -v t="${tv_t[$s]}" -v tm="${tv_min[$s]}" \
      -v a="${as_t[$s]}" -v am="${as_min[$s]}" -v kb="${rss_kb[$s]}" \
      -v same="${same[$s]:+  ${same[$s]}}" 'BEGIN {
    m = 1048576; r = kb * 1024
    printf "%7s %9.2f %9.2f %8.3f %8.3f %7.1f %8.3f %8.3f %8.2f %8.1f %8.1f %7.2f%s\n", \
      s, sb / m, ob / m, t, tm, sb / m / t, a, am, a / t, r / m, (r - sb) / m, r / sb, same
  }'
done
if [ ${#sizelist[@]} -gt 1 ]; then
  lo=${sizelist[0]} hi=${sizelist[0]}
  for s in "${sizelist[@]}"; do
    awk -v a="${src_b[$s]}" -v b="${src_b[$lo]}" 'BEGIN { exit !(a < b) }' && lo=$s
    awk -v a="${src_b[$s]}" -v b="${src_b[$hi]}" 'BEGIN { exit !(a > b) }' && hi=$s
  done
  awk -v lo="$lo" -v hi="$hi" -v tl="${tv_t[$lo]}" -v th="${tv_t[$hi]}" \
      -v bl="${src_b[$lo]}" -v bh="${src_b[$hi]}" 'BEGIN {
    printf "\ntavik time per MB at %s MB / at %s MB: %.3f\n", hi, lo, (th / bh) / (tl / bl)
  }'
fi
exit $status
