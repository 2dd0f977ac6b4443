#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it (arguments go to the editor).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Only the editor: the tests and benchmarks are test.sh's.
cmake --build build -j"$(nproc)" --target toburi
exec build/bin/toburi "$@"
