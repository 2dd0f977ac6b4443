#!/usr/bin/env bash
# Round trip of the benchmark documents through `toburi-cli resave`, against cp of the same
# file in the same run, and peak memory. Usage: bench/document/resave-bench.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/setup.sh "$@"
for doc in bench/data/doc100k.tbr bench/data/doc1m.tbr; do
  size=$(stat -c %s "$doc")
  echo "== $doc ($size bytes)"
  hyperfine -N -w 1 -r 5 --export-json "$out/h.json" \
    "cp $doc $out/copy.tbr" "$cli resave $doc $out/resaved.tbr" | grep -E 'Time|faster'
  cmp "$doc" "$out/resaved.tbr" && echo "resaved file identical"
  rss=$(/usr/bin/time -f %M "$cli" resave "$doc" "$out/resaved.tbr" 2>&1 >/dev/null | tail -1)
  awk -v rss="$rss" -v size="$size" \
    'BEGIN { printf "peak memory %.0f MB = %.2f x the file size\n", rss / 1024, rss * 1024 / size }'
done
