#!/usr/bin/env bash
# The find window and toburi-cli replace on the 1M-item benchmark document, against LC_ALL=C grep -F -c
# of the same bytes in the same run:
#   bench/search/run-bench.sh [BUILD_DIR] [DOC]   (defaults: build, bench/data/doc1m.tbr)
# Times are the best wall time of three runs, in seconds.
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/setup.sh "$@"
doc=${2:-bench/data/doc1m.tbr}
window="$build/bin/find-window-bench"
export QT_QPA_PLATFORM=offscreen

word_utf8=雪国
word=$(printf '%s' "$word_utf8" | iconv -f UTF-8 -t CP932)
# grep in the C locale, its fastest: a UTF-8 locale halves its speed and flatters our ratios.
grep_cmd() { LC_ALL=C grep -F -c "$word" "$doc" > "$out/grep.out"; }
t_grep=$(best grep_cmd)

# The window: the best of three runs of its own figures.
for _ in 1 2 3; do "$window" "$doc" "$word_utf8" 2>/dev/null; done > "$out/window.out"
t_fill=$(awk '/^search and fill/ {print $4}' "$out/window.out" | sort -n | head -1)
t_scroll=$(awk '/^scroll top to bottom/ {print $7}' "$out/window.out" | sort -n | head -1)
hits=$(awk '/^hits/ {print $2; exit}' "$out/window.out")

# 2 million results: a body of 2 MB of one letter.
{ printf '.x\r\n'; head -c 2000000 /dev/zero | tr '\0' 'a'; printf '\r\n'; } > "$out/a.txt"
"$cli" import "$out/a.txt" "$out/a.tbr" 2>/dev/null
many=$("$window" "$out/a.tbr" a 2>/dev/null | grep '^memory')

find_cmd() { "$cli" find "$doc" "$word_utf8" > /dev/null; }
t_find=$(best find_cmd)
resave_cmd() { rm -f "$out/r.tbr" "$out/r.bak"; "$cli" resave "$doc" "$out/r.tbr"; }
t_resave=$(best resave_cmd)
replace_cmd() { rm -f "$out/p.tbr" "$out/p.bak"; "$cli" replace "$doc" "$word_utf8" ゆきぐに "$out/p.tbr" > "$out/replace.out"; }
t_replace=$(best replace_cmd)
t_base=$(echo "$t_find + $t_resave" | bc)

echo "document: $doc; $word_utf8: $hits hits; LC_ALL=C grep -F -c ${t_grep}s ($(cat "$out/grep.out") lines)"
echo "search and fill the grid   ${t_fill}s   $(ratio "$t_fill" "$t_grep")x LC_ALL=C grep (goal 3x, under 1.5 s)"
echo "scroll the grid top to bottom (200 repaints)  ${t_scroll}s (goal under 1 s)"
echo "2 million results: $many (goal results under 150 MB)"
echo "toburi-cli replace   ${t_replace}s   ($(cat "$out/replace.out"))"
echo "toburi-cli find ${t_find}s + resave ${t_resave}s = ${t_base}s   replace $(ratio "$t_replace" "$t_base")x (goal 3x)"
