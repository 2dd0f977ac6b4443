#!/usr/bin/env bash
# The recovery copy's figures on the 100k- and 1M-item documents: the copy alone, then the
# window without and with recovery copies, each in a process of its own, one after the other
# (a second window in the same process starts on a heap the first one left, which slows it).
# Usage: bench/recovery/run-bench.sh [BUILD_DIR]   (default build)
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/setup.sh "${1:-build}"
export QT_QPA_PLATFORM=offscreen
for doc in bench/data/doc100k.tbr bench/data/doc1m.tbr; do
  echo "== $doc ($(du -h "$doc" | cut -f1))"
  "$build/bin/recovery-copy-bench" "$doc"
  "$build/bin/recovery-window-bench" "$doc" --without 2>/dev/null
  "$build/bin/recovery-window-bench" "$doc" --with 2>/dev/null
done
