#!/usr/bin/env bash
# The folders of src/ are layers: a file may include, and its object may call, only
# its own folder and the folders below it. Checks every #include line and, given the
# build directory, every symbol an object file needs from another folder's objects.
#   tests/layering.sh SRC [BUILD]
set -u
src=$1 build=${2:-}
rank() {
  case $1 in
    platform) echo 0 ;; context) echo 1 ;; base) echo 2 ;; decl) echo 3 ;;
    operand) echo 4 ;; codegen) echo 5 ;; driver) echo 6 ;; *) echo 7 ;;
  esac
}
fail=0
while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  folder=${rel%%/*}
  [ "$folder" = "$rel" ] && folder=main
  while IFS= read -r inc; do
    to=${inc%%/*}
    if [ "$(rank "$to")" -gt "$(rank "$folder")" ] || { [ "$folder" = platform ] && [ "$to" = context ]; }; then
      echo "upward include: $rel includes $inc"; fail=1
    fi
  done < <(sed -n 's/^#include "\([a-z]*\/[^"]*\)".*/\1/p' "$file")
done < <(find "$src" -name '*.h' -print0 -o -name '*.cpp' -print0)

if [ -n "$build" ]; then
  objs=$(cd "$src" && find . -name '*.cpp' ! -name main.cpp | sed "s|^\./|$build/CMakeFiles/tavikcore.dir/src/|; s|\$|.o|")
  defs=$(mktemp); trap 'rm -f "$defs"' EXIT
  for o in $objs; do
    folder=$(basename "$(dirname "$o")")
    nm --defined-only -C "$o" | awk -v f="$folder" '$2 ~ /^[TW]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print f "\t" $0 }'
  done | sort -u > "$defs"
  for o in $objs; do
    folder=$(basename "$(dirname "$o")")
    while IFS= read -r sym; do
      while IFS=$'\t' read -r owner _; do
        if [ "$(rank "$owner")" -gt "$(rank "$folder")" ]; then
          echo "upward call: $folder/$(basename "$o" .o) uses $sym of $owner"; fail=1
        fi
      done < <(awk -F'\t' -v s="$sym" '$2 == s' "$defs")
    done < <(nm --undefined-only -C "$o" | sed 's/^ *U //' | grep '^tavik::')
  done
fi
[ $fail -eq 0 ] && echo "every include and call goes down the layers"
exit $fail
