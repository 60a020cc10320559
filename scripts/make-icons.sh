#!/usr/bin/env bash
# Redraws the button icons in resources/icons/ from scripts/icons/DrawIcons.cpp. The PNGs are
# kept in the repository, so the build does not run this; run it after changing a drawing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -fPIC -Wall -Wextra "$root/scripts/icons/DrawIcons.cpp" -o "$work/draw-icons" \
  $(pkg-config --cflags --libs Qt6Gui)
mkdir -p "$root/resources/icons"
QT_QPA_PLATFORM=offscreen "$work/draw-icons" "$root/resources/icons"
