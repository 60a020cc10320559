#!/usr/bin/env bash
# Builds the program and every test with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# (float-cast-overflow included) into build-sanitize/ (or $VESK_SANITIZE_BUILD_DIR) and runs
# every test there; a sanitizer report fails the test that caused it. Extra arguments go to
# CTest, e.g. -R Report to run some of the tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VESK_SANITIZE_BUILD_DIR:-$root/build-sanitize}
sanitizers="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DVESK_BUILD_BENCH=OFF -DVESK_WERROR=ON \
  "-DCMAKE_CXX_FLAGS=$sanitizers -fno-omit-frame-pointer" \
  "-DCMAKE_EXE_LINKER_FLAGS=$sanitizers"
cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1
export LSAN_OPTIONS=suppressions=$root/scripts/sanitize-leaks.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 1800 "$@"
