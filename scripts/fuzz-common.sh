# Shared set-up of the fuzzing scripts; sourced, not run. Builds one project library with the
# sanitizers into build-fuzz/ (outside the normal build) and leaves in `flags` what a fuzz
# target needs to compile and link against it.
#   fuzz_build_library TARGET
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-300}
out=$root/build-fuzz
sanitizers=address,undefined

fuzz_build_library() {
  cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DVESK_BUILD_TESTS=OFF -DVESK_BUILD_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,$sanitizers -fno-sanitize-recover=all" >/dev/null
  cmake --build "$out" --target "$1" -j4
}

flags=(-std=c++20 -g -O1 -fPIC "-fsanitize=fuzzer,$sanitizers" -fno-sanitize-recover=all
       -I"$root" $(pkg-config --cflags Qt6Core))
