#!/bin/sh
# Runs every benchmark of a build folder and prints one table, headed by the
# machine and the versions it ran with. Usage: bench/run_all.sh build/bench
set -eu
build="${1:-build/bench}"

version() {
  dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo "not installed"
}

cpu="$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "Run: $(date -u '+%Y-%m-%d %H:%M UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
echo
memory="$(awk '/^MemTotal:/ { printf "%.0f GB", $2 / 1048576 }' /proc/meminfo)"
system="Debian $(cat /etc/debian_version 2>/dev/null || echo unknown)"
echo "Machine: ${cpu:-unknown CPU}, $(nproc) CPUs, $memory of memory, $system, $(uname -sr)"
echo
echo "Versions: $(c++ --version | head -n 1); ncurses $(version libncursesw6);" \
  "libvterm $(version libvterm0); pari-gp $(version pari-gp); python3-numpy $(version python3-numpy)"
echo
"$build/tarvesto-bench" --benchmark_min_time=0.2 --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true
if [ -x "$build/tarvesto-bench-terminal" ]; then
  "$build/tarvesto-bench-terminal" "$build/tarvesto"
fi
