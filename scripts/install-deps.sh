#!/usr/bin/env bash
# Installs the Debian packages that are needed. Safe to run again.
#   install-deps.sh --run   only what building and running the program needs
#   install-deps.sh         that and everything the tests, benchmarks and scripts need
set -euo pipefail
# The program's build and the fonts its windows and printed pages ask for (Arial, Courier).
run_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libzip-dev zlib1g-dev libpugixml-dev libgsf-1-dev
  fonts-liberation fonts-urw-base35
)
test_packages=(
  zipcmp zipmerge ziptool
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick poppler-utils
  python3-openpyxl python3-xlwt python3-xlrd
  libreoffice-calc-nogui
  clang libclang-rt-14-dev
  locales
)
case "${1:-}" in
  --run) packages=("${run_packages[@]}") ;;
  "") packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [--run]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
fi
# The tests run under a decimal-comma locale as well as under C.
if [ "${1:-}" != --run ] && ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null \
    || echo 'de_DE.UTF-8 UTF-8' | $sudo_cmd tee -a /etc/locale.gen >/dev/null
  $sudo_cmd locale-gen
fi
