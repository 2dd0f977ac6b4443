#!/usr/bin/env bash
# The main window's views on the benchmark documents: display-mode and page switches (each
# with the window laid out and painted), making 10,000 items from 10,000 lines:
#   bench/mainwindow/views-bench.sh [BUILD_DIR]   (default build)
# Times are milliseconds.
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/setup.sh "$@"
export QT_QPA_PLATFORM=offscreen
for doc in bench/data/doc100k.tbr bench/data/doc1m.tbr; do
  echo "== $doc"
  "$build/bin/views-bench" "$doc" 10000 2>/dev/null
done
