#!/usr/bin/env bash
# Installs everything, builds the program, tests and benchmarks with warnings as errors and
# runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" -DVESK_WERROR=ON -DVESK_BUILD_TESTS=ON -DVESK_BUILD_BENCH=ON
build=${VESK_BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 900
