# Sourced by the benchmark scripts after `cd` to the top of the tree, with the build folder as
# the first argument: makes the benchmark documents when missing and sets $build, $cli and
# $out (a scratch folder removed at exit); gives best and ratio for timing commands.
build=${1:-build}
bench/make-data.sh "$build" > /dev/null
cli="$build/bin/toburi-cli"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# best COMMAND...: the best of three wall times of COMMAND, in seconds.
best() {
  local best=""
  for _ in 1 2 3; do
    local start end t
    start=$(date +%s.%N)
    "$@"
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then best=$t; fi
  done
  printf '%.3f' "$best"
}

# ratio A B: A / B to one decimal.
ratio() { printf '%.1f' "$(echo "$1 / $2" | bc -l)"; }

# medians FILE...: every number of every line, the median over the files (runs that print
# the same lines).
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
