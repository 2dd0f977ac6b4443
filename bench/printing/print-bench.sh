#!/usr/bin/env bash
# Printing the benchmark documents, 10k and 100k items:
# - toburi-cli print-pdf: pages per second and peak memory, beside the peak memory of loading
#   the same document alone (toburi-cli dump), so that what printing adds shows whether it
#   grows with the page count;
# - the print preview (preview-bench): from the print command to page 1 shown, its pages per
#   second, and the memory its pages take (their own data, and the resident memory added);
#   then its "印刷" to a PDF file (the window's printer: 1200 dpi), in pages per second.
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

echo "print-pdf"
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

echo
echo "preview (QT_QPA_PLATFORM=offscreen)"
printf '%-12s %7s %14s %9s %15s %16s %14s\n' document pages "to page 1 (s)" pages/s \
  "page KB (data)" "page KB (added)" "PDF pages/s"
for doc in "$out/doc10k.tbr" bench/data/doc100k.tbr; do
  QT_QPA_PLATFORM=offscreen "$build/bin/preview-bench" "$doc" "$out/window.pdf" 2>/dev/null |
    awk -v name="$(basename "$doc")" '{
      printf "%-12s %7d %14.2f %9.0f %15.1f %16.1f %14.0f\n", name, $4, $6, $8, $11, $14, $18 }'
done
