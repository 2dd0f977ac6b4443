#!/usr/bin/env bash
# Generates the benchmark documents under bench/data/ (not committed):
#   doc100k.tbr  100,000 items, about 50 MB
#   doc1m.tbr    1,000,000 items, about 300 MB
# Usage: bench/make-data.sh [BUILD_DIR]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mkdir -p bench/data
[ -f bench/data/doc100k.tbr ] || "$build/bin/make-bench-doc" 100000 500 bench/data/doc100k.tbr
[ -f bench/data/doc1m.tbr ] || "$build/bin/make-bench-doc" 1000000 290 bench/data/doc1m.tbr
ls -l bench/data
