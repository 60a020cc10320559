#!/usr/bin/env bash
# Installs what the program needs, builds it (without tests and benchmarks), prepares the
# first-run data when missing and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" --run
bash "$root/scripts/build.sh" -DVESK_BUILD_TESTS=OFF -DVESK_BUILD_BENCH=OFF
build=${VESK_BUILD_DIR:-$root/build}
if [ -x "$root/scripts/first-run.sh" ]; then
  bash "$root/scripts/first-run.sh"
fi
exec "$build/mainwindow/vesk"
