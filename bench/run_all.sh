#!/bin/sh
# Runs every benchmark of a build folder and prints one table, headed by the
# machine it ran on. Usage: bench/run_all.sh build/bench
set -eu
build="${1:-build/bench}"

cpu="$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "Machine: ${cpu:-unknown CPU}, $(nproc) CPUs, $(uname -sr)"
echo
"$build/tarvesto-bench" --benchmark_min_time=0.2 --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true
if [ -x "$build/tarvesto-bench-terminal" ]; then
  "$build/tarvesto-bench-terminal" "$build/tarvesto"
fi
