#!/usr/bin/env bash
# Builds tavik and runs the whole test suite, then builds it once more with clang under
# AddressSanitizer and UBSan (UBSan errors fatal) and runs the suite again there, with
# the fuzz target running for a minute beside it. Installs what the tests need when it
# is missing (the 68000 cross assembler, linker and C compiler, the 68000 emulator,
# make, GoogleTest, clang and its sanitizer and fuzzer runtimes), which takes root. It
# builds in directories of its own (build-test, or $TAVIK_TEST_BUILD, and build-san),
# so a build/ of the user's own stays as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

fuzzrt() { compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-$(uname -m).a" >/dev/null; }

need=()
command -v m68k-linux-gnu-as >/dev/null || need+=(binutils-m68k-linux-gnu)
command -v qemu-m68k >/dev/null || need+=(qemu-user)
command -v m68k-linux-gnu-gcc >/dev/null || need+=(gcc-m68k-linux-gnu)
command -v make >/dev/null || need+=(make)
[ -e /usr/lib/x86_64-linux-gnu/cmake/GTest ] || [ -e /usr/lib/cmake/GTest ] \
  || [ -e /usr/lib/$(uname -m)-linux-gnu/cmake/GTest ] || need+=(libgtest-dev)
command -v ninja >/dev/null || need+=(ninja-build)
command -v clang++ >/dev/null || need+=(clang)
fuzzrt || need+=(libclang-rt-14-dev)
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi

dir=${TAVIK_TEST_BUILD:-build-test}
cmake -S . -B "$dir" -G Ninja -DTAVIK_WERROR=ON >/dev/null
cmake --build "$dir"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"

# The sanitizer build; the fuzz test in it runs for TAVIK_FUZZ_SECONDS (60).
cmake -S . -B build-san -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTAVIK_WERROR=ON \
  -DTAVIK_SANITIZE=ON -DTAVIK_FUZZ=ON >/dev/null
cmake --build build-san
UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-san --output-on-failure -j "$(nproc)"
