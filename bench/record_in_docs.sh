#!/bin/sh
# Runs every benchmark and puts its output into docs/performance.md, in
# place of the run recorded there (between the two marker lines), so that
# the recorded run is always one whole run. Usage: bench/record_in_docs.sh
# build/bench (after building it; `make bench-record` does both).
set -eu
build="${1:-build/bench}"
doc="docs/performance.md"
begin="<!-- recorded run: begin -->"
end="<!-- recorded run: end -->"

output="$(mktemp)"
trap 'rm -f "$output" "$output.doc"' EXIT
bench/run_all.sh "$build" >"$output"
awk -v begin="$begin" -v end="$end" -v run="$output" '
  $0 == begin { print; while ((getline line < run) > 0) print line; skipping = 1; next }
  $0 == end { skipping = 0 }
  !skipping { print }
' "$doc" >"$output.doc"
grep -qx "$end" "$output.doc" || { echo "no markers in $doc" >&2; exit 1; }
mv "$output.doc" "$doc"
echo "recorded in $doc"
