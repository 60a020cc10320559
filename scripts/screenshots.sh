#!/usr/bin/env bash
# Pictures of the main window's six pages with real samples and their results, taken under a
# private X server: build/screenshots/1-control.png ... 6-template.png; then of both import
# windows with the example workbook, the Mineral table path box and the about box (7 to 10),
# and in build/screenshots/looks/ the Control page and the analyses import window in every look.
# The settings folder is a temporary one prepared by first-run.sh, so no real settings or
# samples are touched.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VESK_BUILD_DIR:-$root/build}
out="$build/screenshots"

cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target vesk-screenshots

config=$(mktemp -d)
display=:97
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$config"' EXIT
for _ in $(seq 50); do
  xdpyinfo -display "$display" >/dev/null 2>&1 && break
  sleep 0.1
done

export XDG_CONFIG_HOME="$config"
bash "$root/scripts/first-run.sh"
mkdir -p "$out"
DISPLAY="$display" QT_QPA_PLATFORM=xcb \
  "$build/mainwindow/vesk-screenshots" "$root/resources/firstrun/example-analyses.xlsx" "$out"
