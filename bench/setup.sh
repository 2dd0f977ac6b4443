# Sourced by the benchmark scripts after `cd` to the top of the tree, with the build folder as
# the first argument: makes the benchmark documents when missing and sets $build, $cli and
# $out (a scratch folder removed at exit).
build=${1:-build}
bench/make-data.sh "$build" > /dev/null
cli="$build/bin/toburi-cli"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
