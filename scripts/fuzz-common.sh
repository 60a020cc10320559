# Shared set-up of the fuzzing scripts; sourced, not run. The first argument of the script is
# the time each target runs, in seconds (default 300).
#   fuzz_build TARGET...              builds fuzz targets with clang and the sanitizers into
#                                     build-fuzz/ (outside the normal build)
#   fuzz_run NAME CORPUS MAX_LEN RSS [ASAN_OPTIONS]
#                                     runs fuzz-NAME over CORPUS for the time given; leaks
#                                     that system libraries are known to make are not faults
#   fuzz_finish                       ends the script, failing when any target found a fault
# A fault's input is kept in build-fuzz/crashes/.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-300}
out=$root/build-fuzz
sanitizers=address,undefined,float-cast-overflow
faults=0

fuzz_build() {
  cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DVESK_BUILD_TESTS=OFF -DVESK_BUILD_BENCH=OFF \
    -DVESK_BUILD_FUZZ=ON \
    "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,$sanitizers -fno-sanitize-recover=all" >/dev/null
  cmake --build "$out" --target "$@" -j4
  mkdir -p "$out/crashes"
}

fuzz_run() {
  local name=$1 corpus=$2 max_len=$3 rss=$4 scratch
  scratch=$(mktemp -d)
  echo "fuzzing $name for $seconds s"
  if ! TMPDIR=$scratch ASAN_OPTIONS=${5:-} \
      LSAN_OPTIONS=suppressions=$root/scripts/sanitize-leaks.supp:print_suppressions=0 \
      "$out/fuzz/fuzz-$name" "$corpus" -max_total_time="$seconds" \
      -max_len="$max_len" -timeout=10 -rss_limit_mb="$rss" \
      -artifact_prefix="$out/crashes/$name-" -print_final_stats=1 >"$out/fuzz-$name.log" 2>&1; then
    echo "fuzz-$name found a fault: see $out/fuzz-$name.log"
    faults=$((faults + 1))
  fi
  rm -rf "$scratch"
  tail -n 8 "$out/fuzz-$name.log"
}

fuzz_finish() {
  echo "crashing inputs (if any) are in $out/crashes"
  [ "$faults" -eq 0 ]
}
