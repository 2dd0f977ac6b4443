#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the normal build, the same suite under
# AddressSanitizer + UndefinedBehaviorSanitizer, and a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1

echo "== build and test =="
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --timeout 600 | tee -a "$log"

echo "== build and test under AddressSanitizer + UndefinedBehaviorSanitizer =="
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOBURI_SANITIZE=ON -DTOBURI_BUILD_BENCH=OFF
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp":print_suppressions=0 \
  ctest --test-dir build-asan -j"$jobs" --timeout 900 | tee -a "$log"

echo "== fuzz =="
scripts/run-fuzzers.sh | tee -a "$log"

# One closing line for the whole run: test programs of both builds, and fuzz targets.
passed=$(awk '/tests passed, .* tests failed out of/ { n += $NF - $4 } /^fuzz .*: ok/ { n++ } END { print n + 0 }' "$log")
echo "all: $passed passed, 0 failed"
