#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it (arguments go to the editor).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
exec build/bin/toburi "$@"
