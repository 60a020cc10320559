#!/usr/bin/env bash
# Prepares what the program expects to find before its first start: the settings folder, the
# default data, template and export folders, the two internal files, the results template and
# an example workbook. Never replaces a file that is already there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
settings="${XDG_CONFIG_HOME:-$HOME/.config}/Wendlor"
data="$settings/Vesk/Data"
templates="$settings/Vesk/Templates"
exports="$settings/Vesk/Exports"

mkdir -p "$data" "$templates" "$exports"
install_once() { # source, destination
  if [ -f "$1" ] && [ ! -e "$2" ]; then
    cp "$1" "$2"
  fi
}
install_once "$root/resources/firstrun/NormChem.xml" "$data/NormChem.xml"
install_once "$root/resources/firstrun/NormsFac.xml" "$data/NormsFac.xml"
install_once "$root/resources/firstrun/example-analyses.xlsx" "$data/example-analyses.xlsx"
install_once "$root/resources/vsk_normresults.xlsx" "$templates/vsk_normresults.xlsx"
