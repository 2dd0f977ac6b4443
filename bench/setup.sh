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
