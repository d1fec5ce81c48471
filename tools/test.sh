#!/usr/bin/env bash
# Builds tavik and runs the whole test suite. Installs what the tests need when it is
# missing (the 68000 cross assembler, linker and C compiler, the 68000 emulator, make,
# GoogleTest), which takes root. It builds in a directory of its own (build-test, or
# $TAVIK_TEST_BUILD), so a build/ of the user's own stays as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v m68k-linux-gnu-as >/dev/null || need+=(binutils-m68k-linux-gnu)
command -v qemu-m68k >/dev/null || need+=(qemu-user)
command -v m68k-linux-gnu-gcc >/dev/null || need+=(gcc-m68k-linux-gnu)
command -v make >/dev/null || need+=(make)
[ -e /usr/lib/x86_64-linux-gnu/cmake/GTest ] || [ -e /usr/lib/cmake/GTest ] \
  || [ -e /usr/lib/$(uname -m)-linux-gnu/cmake/GTest ] || need+=(libgtest-dev)
command -v ninja >/dev/null || need+=(ninja-build)
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi

dir=${TAVIK_TEST_BUILD:-build-test}
cmake -S . -B "$dir" -G Ninja -DTAVIK_WERROR=ON >/dev/null
cmake --build "$dir"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
