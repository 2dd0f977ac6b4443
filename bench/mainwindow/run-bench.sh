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

# Every number of every line, the median over the runs (the runs print the same lines).
medians() {
  awk '
    FNR == 1 { runs++ }
    {
      lines[FNR] = $0; rest = $0; n = 0
      while (match(rest, /[0-9]+(\.[0-9]+)?/)) {
        values[FNR, ++n, runs] = substr(rest, RSTART, RLENGTH) + 0
        rest = substr(rest, RSTART + RLENGTH)
      }
      if (FNR > total) total = FNR
    }
    END {
      for (l = 1; l <= total; l++) {
        line = lines[l]; out = ""; i = 0
        while (match(line, /[0-9]+(\.[0-9]+)?/)) {
          text = substr(line, RSTART, RLENGTH); i++
          for (r = 1; r <= runs; r++) v[r] = values[l, i, r]
          for (a = 2; a <= runs; a++)
            for (b = a; b > 1 && v[b - 1] > v[b]; b--) { t = v[b]; v[b] = v[b - 1]; v[b - 1] = t }
          med = v[int((runs + 1) / 2)]
          dot = index(text, ".")
          out = out substr(line, 1, RSTART - 1) (dot ? sprintf("%." (length(text) - dot) "f", med) : med)
          line = substr(line, RSTART + RLENGTH)
        }
        print out line
      }
    }' "$@"
}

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
