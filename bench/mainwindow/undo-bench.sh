#!/usr/bin/env bash
# Undo and redo on the 1M-item document, and the window's figures against today's binaries in
# the same run (the runs alternate, each figure the median of the runs):
#   bench/mainwindow/undo-bench.sh [BUILD_DIR] [TODAY_BIN]   (defaults: build, no comparison)
# TODAY_BIN is a folder with the binaries to compare with: mainwindow-bench, and undo-bench
# built from that tree (it times the commands alone there, the history being absent).
#   RUNS=N   runs of each binary (default 3); DOC=path   another document
# Times are milliseconds.
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/setup.sh "${1:-build}"
today=${2:-}
doc=${DOC:-bench/data/doc1m.tbr}
runs=${RUNS:-3}
export QT_QPA_PLATFORM=offscreen

# side NEW TODAY: each line of NEW, followed by the line of TODAY that reads the same but for its
# numbers, when there is one.
side() {
  awk -v today="$2" '
    function key(s) { gsub(/[0-9]+(\.[0-9]+)?/, "#", s); return s }
    BEGIN { while ((getline line < today) > 0) old[key(line)] = line }
    { k = key($0); print $0; if (k in old) print "    today: " old[k] }' "$1"
}

abs_doc=$(cd "$(dirname "$doc")" && pwd)/$(basename "$doc")
echo "== $doc ($(du -h "$doc" | cut -f1)), median of $runs runs"
for r in $(seq "$runs"); do
  # Alternating, so that both binaries meet the same state of the machine.
  "$build/bin/undo-bench" "$doc" 2>/dev/null > "$out/undo.$r"
  [ -x "$today/undo-bench" ] && "$today/undo-bench" "$doc" 2>/dev/null > "$out/undo-today.$r"
  "$build/bin/mainwindow-bench" "$abs_doc" 2>/dev/null > "$out/window.$r"
  [ -x "$today/mainwindow-bench" ] && "$today/mainwindow-bench" "$abs_doc" 2>/dev/null \
    > "$out/window-today.$r"
done
for name in undo window; do
  medians "$out/$name".[0-9]* > "$out/$name"
  if [ -e "$out/$name-today.1" ]; then
    medians "$out/$name-today".[0-9]* > "$out/$name-today"
    side "$out/$name" "$out/$name-today"
  else
    cat "$out/$name"
  fi
done
