#!/usr/bin/env bash
# Export, import and find on the 1M-item benchmark document, against cp and grep in the same run.
#   bench/exchange/run-bench.sh [BUILD_DIR] [DOC]   (defaults: build, bench/data/doc1m.tbr)
# Each figure is the best wall time of three runs, in seconds; memory is the peak RSS.
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/setup.sh "$@"
doc=${2:-bench/data/doc1m.tbr}
work=$out

# What every command on the document pays first: loading it (a find of a word it does not hold).
load_cmd() { "$cli" find "$doc" "鬱鬱" > /dev/null; }
t_load=$(best load_cmd)

export_cmd() { "$cli" export-text --mode hierarchical "$doc" "$work/h.txt"; }
t_export=$(best export_cmd)
bytes=$(stat -c %s "$work/h.txt")
t_cp_export=$(best cp "$work/h.txt" "$work/copy.txt")
import_cmd() { rm -f "$work/imported.tbr" "$work/imported.bak"; "$cli" import "$work/h.txt" "$work/imported.tbr" 2>/dev/null; }
t_import=$(best import_cmd)
t_cp_import=$(best cp "$work/h.txt" "$work/copy2.txt")

word=$(printf '雪国' | iconv -f UTF-8 -t CP932)
find_cmd() { "$cli" find "$doc" "雪国" > "$work/find.out"; }
t_find=$(best find_cmd)
hits=$(tail -n 1 "$work/find.out")
# grep in the C locale, its fastest: a UTF-8 locale halves its speed and flatters our ratios.
grep_cmd() { LC_ALL=C grep -F -c "$word" "$work/h.txt" > "$work/grep.out"; }
t_grep=$(best grep_cmd)

# A body of 2 MB of one letter: 2 million overlapping hits.
{ printf '.x\r\n'; head -c 2000000 /dev/zero | tr '\0' 'a'; printf '\r\n'; } > "$work/a.txt"
"$cli" import "$work/a.txt" "$work/a.tbr" 2>/dev/null
many_cmd() { "$cli" find "$work/a.tbr" a > /dev/null; }
t_many=$(best many_cmd)
rss_many=$(/usr/bin/time -f %M "$cli" find "$work/a.tbr" a 2>&1 > /dev/null | tail -n 1)
many_hits=$("$cli" find "$work/a.tbr" a | tail -n 1)

echo "document: $doc; hierarchical export: $bytes bytes"
echo "load only (find of an absent word) ${t_load}s"
echo "export-text --mode hierarchical  ${t_export}s   cp ${t_cp_export}s   $(ratio "$t_export" "$t_cp_export")x (goal 5x)"
echo "import (new document, saved)     ${t_import}s   cp ${t_cp_import}s   $(ratio "$t_import" "$t_cp_import")x (goal 12x)"
echo "find 雪国 ($hits)               ${t_find}s   LC_ALL=C grep -F -c ${t_grep}s ($(cat "$work/grep.out") lines)   $(ratio "$t_find" "$t_grep")x (goal 3x)"
echo "find a, 2 MB body ($many_hits)    ${t_many}s   peak RSS ${rss_many} KB"
