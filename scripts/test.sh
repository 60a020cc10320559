#!/usr/bin/env bash
# Installs everything, builds the program, tests and benchmarks with warnings as errors and
# runs every test, once under the C locale and once under a decimal-comma locale, once more
# built with clang and the sanitizers, then gives each fuzz target a short smoke round so that
# the fuzzing scripts keep building and running.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" -DVESK_WERROR=ON -DVESK_BUILD_TESTS=ON -DVESK_BUILD_BENCH=ON
build=${VESK_BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen
failed=()
for locale in C de_DE.UTF-8; do
  echo "== every test under LC_ALL=$locale"
  LANG=$locale LC_ALL=$locale ctest --test-dir "$build" --output-on-failure \
    --parallel "$(nproc)" --timeout 900 || failed+=("tests under $locale")
done
echo "== every test built with clang, AddressSanitizer and UndefinedBehaviorSanitizer"
bash "$root/scripts/sanitize.sh" || failed+=("sanitizer run")
for fuzz in workbook dataset template; do
  echo "== fuzz smoke round: $fuzz"
  bash "$root/scripts/fuzz-$fuzz.sh" 15 || failed+=("fuzz-$fuzz")
done
if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
echo "all tests passed"
