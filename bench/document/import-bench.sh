#!/usr/bin/env bash
# Import of hierarchical text into a new document (`toburi-cli import TEXT OUT`, saved) as the
# number of top-level titles grows, against cp of the same text; peak memory.
# Usage: bench/document/import-bench.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/setup.sh "$@"
for n in 80000 160000 1000000; do
  awk -v n="$n" 'BEGIN { for (i = 0; i < n; i++) printf ".title %d\r\nbody line\r\n", i }' \
    > "$out/top.txt"
  echo "== $n one-dot titles ($(stat -c %s "$out/top.txt") bytes)"
  hyperfine -N -w 1 -r 5 --prepare "rm -f $out/top.tbr $out/top.bak" \
    "cp $out/top.txt $out/copy.txt" "$cli import $out/top.txt $out/top.tbr" | grep -E 'Time|faster'
  rm -f "$out/top.tbr"
  rss=$(/usr/bin/time -f %M "$cli" import "$out/top.txt" "$out/top.tbr" 2>&1 >/dev/null | tail -1)
  echo "peak memory $((rss / 1024)) MB"
done
