#!/usr/bin/env bash
# The main window's benchmark: start-up against an empty Qt main window (five runs each,
# alternating, medians), then the 100k- and 1M-item documents opened as from the command line.
# Usage: bench/mainwindow/run-bench.sh [BUILD_DIR]   (default build)
#   RUNS=N   runs each document N times and prints the median of every figure (default 1)
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/setup.sh "${1:-build}"
bench="$build/bin/mainwindow-bench"
export QT_QPA_PLATFORM=offscreen

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
qt=() text=() form=()
for _ in 1 2 3 4 5; do
  qt+=("$("$bench" --empty-qt 2>/dev/null | awk '{ print $(NF-1) }')")
  text+=("$("$bench" --text-qt 2>/dev/null | awk '{ print $(NF-1) }')")
  form+=("$("$bench" --empty-form 2>/dev/null | awk '{ print $(NF-1) }')")
done
mq=$(printf '%s\n' "${qt[@]}" | median)
mt=$(printf '%s\n' "${text[@]}" | median)
mf=$(printf '%s\n' "${form[@]}" | median)
echo "start-up to first paint, median of 5: empty QMainWindow $mq ms," \
     "QMainWindow with Japanese text $mt ms, TMainForm $mf ms" \
     "($(echo "scale=2; $mf / $mq" | bc) x and $(echo "scale=2; $mf / $mt" | bc) x)"

"$bench" --empty-form 2>&1 >/dev/null | grep memory || true
for doc in bench/data/doc100k.tbr bench/data/doc1m.tbr; do
  echo "== $doc ($(du -h "$doc" | cut -f1))${RUNS:+, median of $RUNS runs}"
  files=()
  for run in $(seq "${RUNS:-1}"); do
    "$bench" "$doc" 2>/dev/null > "$out/run$run"
    files+=("$out/run$run")
  done
  medians "${files[@]}"
done
