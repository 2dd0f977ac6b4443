#!/usr/bin/env bash
# toburi-cli's commands on the benchmark documents, each against the plain tool that moves the
# same bytes, in the same run (medians of RUNS hyperfine runs, default 5), each with its goal:
#   resave                 against dd conv=fdatasync of the file    (goal 1.5x)
#   find, an absent word   against LC_ALL=C grep -F -c of the file  (goal 3x)
#   find, a frequent word  against LC_ALL=C grep -F -c of the file  (goal 3x)
#   export-text            against cp of its output                 (goal 2x)
#   import                 against cp of the text                   (goal 3x)
#   peak memory of every command against the size of the file it reads (goal 1.3x)
# grep runs in the C locale, its fastest (a UTF-8 locale halves its speed).
# Usage: [OLD=DIR] [RUNS=N] bench/document/commands-bench.sh [BUILD_DIR] [DOC...]
#   OLD: a folder holding an older toburi-cli, run beside the new one (each line shows both)
#   DOC: defaults to bench/data/doc100k.tbr and bench/data/doc1m.tbr
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/setup.sh "${1:-build}"
shift || true
docs=("$@")
[ ${#docs[@]} -gt 0 ] || docs=(bench/data/doc100k.tbr bench/data/doc1m.tbr)
runs=${RUNS:-5}
clis=("new:$cli")
[ -n "${OLD:-}" ] && clis+=("old:$OLD/toburi-cli")

absent=鬱鬱
frequent=雪国
# The words as the file holds them, for grep -f (hyperfine takes UTF-8 command lines only).
printf '%s\n' "$absent" | iconv -f UTF-8 -t CP932 > "$out/absent.word"
printf '%s\n' "$frequent" | iconv -f UTF-8 -t CP932 > "$out/frequent.word"

# medians REFERENCE COMMAND...: hyperfine's median of each command in seconds, one a line
# (-i: grep that finds nothing exits 1)
# (the reference first); --prepare removes what the commands leave in $out.
medians() {
  hyperfine -N -i -w 1 -r "$runs" --prepare "rm -f $out/r.tbr $out/r.bak $out/i.tbr $out/i.bak" \
    --export-json "$out/h.json" "$@" > /dev/null 2>&1
  jq -r '.results[].median' "$out/h.json"
}

# figure NAME GOAL REFERENCE_NAME COMMAND_TEMPLATE REFERENCE: times the reference and the
# command of each toburi-cli ({} in the template), and prints the ratios against the goal.
figure() {
  local name=$1 goal=$2 refname=$3 template=$4 reference=$5
  local commands=() label
  for entry in "${clis[@]}"; do commands+=("${template//\{\}/${entry#*:}}"); done
  mapfile -t t < <(medians "$reference" "${commands[@]}")
  local line i=1
  line=$(printf '%-24s %s %.3fs' "$name" "$refname" "${t[0]}")
  for entry in "${clis[@]}"; do
    label=${entry%%:*}
    local r
    r=$(echo "${t[$i]} / ${t[0]}" | bc -l)
    line+=$(printf '   %s %.3fs %.2fx' "$label" "${t[$i]}" "$r")
    if [ "$label" = new ]; then
      line+=$(awk -v r="$r" -v g="$goal" 'BEGIN { printf " (goal %sx: %s)", g, r <= g ? "met" : "MISSED" }')
    fi
    i=$((i + 1))
  done
  echo "$line"
}

# memory NAME SIZE COMMAND_TEMPLATE: the peak resident memory of each toburi-cli's command
# against SIZE bytes.
memory() {
  local name=$1 size=$2 template=$3 line kb
  line=$(printf '%-24s' "$name")
  for entry in "${clis[@]}"; do
    rm -f "$out/r.tbr" "$out/r.bak" "$out/i.tbr" "$out/i.bak"
    # shellcheck disable=SC2086
    kb=$(/usr/bin/time -f %M ${template//\{\}/${entry#*:}} 2>&1 > /dev/null | tail -1)
    line+=$(awk -v kb="$kb" -v size="$size" -v l="${entry%%:*}" \
      'BEGIN { x = kb * 1024 / size; printf "   %s %.0f MB %.2fx", l, kb * 1024 / 1e6, x }')
    if [ "${entry%%:*}" = new ]; then
      line+=$(awk -v kb="$kb" -v size="$size" \
        'BEGIN { x = kb * 1024 / size; printf " (goal 1.3x: %s)", x <= 1.3 ? "met" : "MISSED" }')
    fi
  done
  echo "$line"
}

for doc in "${docs[@]}"; do
  size=$(stat -c %s "$doc")
  "$cli" export-text --mode hierarchical "$doc" "$out/h.txt"
  text_size=$(stat -c %s "$out/h.txt")
  echo "== $doc ($((size / 1000000)) MB; hierarchical text $((text_size / 1000000)) MB;" \
       "$frequent: $(LC_ALL=C grep -F -c -f "$out/frequent.word" "$doc") lines of the file), medians of $runs runs"
  figure resave 1.5 "dd conv=fdatasync" "{} resave $doc $out/r.tbr" \
    "dd if=$doc of=$out/dd.tbr bs=4M conv=fdatasync status=none"
  figure "find $absent (absent)" 3 "LC_ALL=C grep -F -c" "{} find $doc $absent" \
    "env LC_ALL=C grep -F -c -f $out/absent.word $doc"
  figure "find $frequent (frequent)" 3 "LC_ALL=C grep -F -c" "{} find $doc $frequent" \
    "env LC_ALL=C grep -F -c -f $out/frequent.word $doc"
  figure "export-text" 2 "cp of its output" \
    "{} export-text --mode hierarchical $doc $out/e.txt" "cp $out/h.txt $out/copy.txt"
  figure "import" 3 "cp of the text" "{} import $out/h.txt $out/i.tbr" \
    "cp $out/h.txt $out/copy.txt"
  echo "peak memory:"
  memory "  resave" "$size" "{} resave $doc $out/r.tbr"
  memory "  find (absent)" "$size" "{} find $doc $absent"
  memory "  find (frequent)" "$size" "{} find $doc $frequent"
  memory "  replace" "$size" "{} replace $doc $frequent ゆきぐに $out/r.tbr"
  memory "  dump" "$size" "{} dump $doc"
  memory "  export-text" "$size" "{} export-text --mode hierarchical $doc $out/e.txt"
  memory "  tree-index" "$size" "{} tree-index $doc $out/t.txt"
  memory "  import (of the text)" "$text_size" "{} import $out/h.txt $out/i.tbr"
done
