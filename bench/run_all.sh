#!/bin/sh
# Runs every benchmark and prints one table, headed by the machine and the
# versions it ran with. The terminal figures are those of the release build
# (what `make install` puts in place: the C++ runtime linked in, the C
# library and libtinfo shared) and of the Debian package's binary; the
# bench build's (libtinfo linked in too) follow, marked as such. Usage: bench/run_all.sh build/bench
set -eu
build="${1:-build/bench}"
release="build/release"

version() {
  dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo "not installed"
}

# The builds users install: the release build, and the package made of it.
cmake --preset release >/dev/null
cmake --build "$release" >/dev/null
(cd "$release" && cpack -G DEB >/dev/null 2>&1) || true
package_root="$(mktemp -d)"
trap 'rm -rf "$package_root"' EXIT
package="$(ls "$release"/tarvesto_*.deb 2>/dev/null | head -n 1 || true)"
packaged=""
if [ -n "$package" ]; then
  dpkg-deb -x "$package" "$package_root"
  packaged="$(find "$package_root" -type f -name tarvesto -perm -u+x | head -n 1)"
fi

cpu="$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "Run: $(date -u '+%Y-%m-%d %H:%M UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
echo
memory="$(awk '/^MemTotal:/ { printf "%.0f GB", $2 / 1048576 }' /proc/meminfo)"
system="Debian $(cat /etc/debian_version 2>/dev/null || echo unknown)"
echo "Machine: ${cpu:-unknown CPU}, $(nproc) CPUs, $memory of memory, $system, $(uname -sr)"
echo
echo "Versions: $(c++ --version | head -n 1); libtinfo $(version libtinfo6);" \
  "libvterm $(version libvterm0); pari-gp $(version pari-gp); python3-numpy $(version python3-numpy)"
echo
echo "Linked by the release build: $(ldd "$release/tarvesto" | awk '{ print $1 }' | tr '\n' ' ')"
echo
"$build/tarvesto-bench" --benchmark_min_time=0.2 --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true
# One store with and without a table file, on tmpfs and on the disk (the
# working folder): rows of the same table, medians of five repetitions.
"$build/tarvesto-bench-store" --benchmark_format=csv --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null | awk -F, '
  function shown(us) { return us >= 1000 ? sprintf("%.2f ms", us / 1000) : sprintf("%.1f us", us) }
  $1 ~ /_median"$/ {
    kind = $1
    gsub(/"/, "", kind)
    sub(/\/.*/, "", kind)
    name = $1
    gsub(/"/, "", name)
    sub(/^store\//, "", name)
    sub(/\/.*/, "", name)
    gsub(/_/, " ", name)
    screen = $NF
    saved = $(NF - 1)
    verdict = screen <= 2000 ? "met" : "MISSED"
    printf "| table file: store, %s | %s to the screen, %s to the end of the save | median of 5 repetitions; goal: the screen within 2 ms of the Enter: %s |\n", name, shown(screen), shown(saved), verdict
  }'
header() {
  echo
  echo "### $1"
  echo
  echo "| figure | measured | bound, peer or goal |"
  echo "|---|---:|---|"
}

header "The release build ($release/tarvesto)"
"$build/tarvesto-bench-terminal" "$release/tarvesto"
if [ -n "$packaged" ]; then
  header "The Debian package's binary ($(basename "$package"))"
  "$build/tarvesto-bench-terminal" "$packaged" --timing-only
fi
header "The bench build ($build/tarvesto, libtinfo linked in too; nobody installs it)"
"$build/tarvesto-bench-terminal" "$build/tarvesto" --timing-only
echo
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
