#!/usr/bin/env bash
# Installs what is needed, builds, prepares the first-run data when missing and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
build=${VESK_BUILD_DIR:-$root/build}
if [ -x "$root/scripts/first-run.sh" ]; then
  bash "$root/scripts/first-run.sh"
fi
exec "$build/mainwindow/vesk"
