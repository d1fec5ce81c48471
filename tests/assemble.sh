#!/usr/bin/env bash
# Assembles every golden output that is a complete program with the 68000 cross
# assembler. A case is left out when its console shows a report (the output is
# incomplete on purpose) or when a <name>.noasm file beside it says why.
set -u
dir=$1
as=$(command -v m68k-linux-gnu-as) || { echo "m68k-linux-gnu-as is not installed"; exit 1; }
fail=0 count=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
while IFS= read -r -d '' asm; do
  stem=${asm%.asm}
  [ -e "$stem.noasm" ] && continue
  [ -e "$stem.out" ] && grep -q '^    line ' "$stem.out" && continue
  count=$((count + 1))
  if ! "$as" --mri -m68000 -o "$tmp/out.o" "$asm" >"$tmp/log" 2>&1; then
    echo "FAILED: $asm"; sed 's/^/  /' "$tmp/log"; fail=1
  fi
done < <(find "$dir" -name '*.asm' -print0 | sort -z)
echo "$count programs assembled"
exit $fail
