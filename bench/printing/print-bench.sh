#!/usr/bin/env bash
# toburi-cli print-pdf of the benchmark documents: pages per second and peak memory, beside
# the peak memory of loading the same document alone (toburi-cli dump), so that what printing
# adds shows whether it grows with the page count.
# Usage: bench/printing/print-bench.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/setup.sh "$@"
# A smaller document of the same kind, for the comparison.
"$build/bin/make-bench-doc" 10000 500 "$out/doc10k.tbr"

# peak_kb COMMAND...: the peak resident set of COMMAND in kilobytes; its stdout goes to $out/stdout.
peak_kb() {
  /usr/bin/time -f %M -o "$out/time" "$@" > "$out/stdout"
  tail -1 "$out/time"
}

printf '%-12s %7s %8s %9s %12s %12s %12s\n' document pages seconds pages/s "peak MB" "load MB" "printing MB"
for doc in "$out/doc10k.tbr" bench/data/doc100k.tbr; do
  start=$(date +%s.%N)
  print_kb=$(peak_kb "$cli" print-pdf "$doc" "$out/out.pdf")
  end=$(date +%s.%N)
  pages=$(sed -n 's/^pages: //p' "$out/stdout")
  load_kb=$(peak_kb "$cli" dump "$doc")
  awk -v name="$(basename "$doc")" -v pages="$pages" -v start="$start" -v end="$end" \
      -v p="$print_kb" -v l="$load_kb" 'BEGIN {
    s = end - start
    printf "%-12s %7d %8.2f %9.0f %12.0f %12.0f %12.0f\n", name, pages, s, pages / s,
           p / 1024, l / 1024, (p - l) / 1024 }'
done
