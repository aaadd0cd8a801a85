#!/bin/sh
# tools/tidy.sh all | changed BASE
#
# clang-tidy 14 with .clang-tidy. "all": every file of the tidy preset's
# compile database (the sources, the tools, the tests and the benchmarks),
# then the fuzzers' own files from the fuzz preset's. "changed BASE": only
# the C++ files changed since the branch left BASE, committed or not, new
# ones included; a changed header brings the sources that include it.
#
# Only what needs reading is shown. For every file, run-clang-tidy echoes the
# command it ran and clang-tidy counts its warnings ("N warnings
# generated.", nearly all in system headers and none shown); on a clean run
# that is over a hundred lines that read like failures. Both are dropped;
# every finding, error and other line is kept, and the exit status is
# clang-tidy's.
set -eu
cd "$(dirname "$0")/.."

jobs=$(nproc)
# After a finding in colour, the count follows the colour's reset, which
# stays so that the terminal's colour is reset.
reset=$(printf '\033\\[0m')
[ "$jobs" -le 8 ] || jobs=8

# tidy PRESET [FILE-REGEX...]: one run over that preset's compile database.
tidy() {
  preset=$1
  shift
  cmake --preset "$preset" >/dev/null
  status_file=$(mktemp)
  {
    status=0
    run-clang-tidy-14 -quiet -j"$jobs" -p "build/$preset" "$@" 2>&1 || status=$?
    echo "$status" >"$status_file"
  } | sed -E -e '/^clang-tidy-14 .*-quiet /d' -e '/^[0-9]+ warnings? generated\.$/d' \
    -e "s/^($reset)[0-9]+ warnings? generated\\.\$/\\1/"
  status=$(cat "$status_file")
  rm -f "$status_file"
  return "$status"
}

# The files changed since BASE that clang-tidy reads: sources, and for
# each header the sources that include it.
changed_sources() {
  base=$(git merge-base "$1" HEAD)
  changed=$({
    git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h'
    git ls-files --others --exclude-standard -- '*.cpp' '*.h'
  } | sort -u)
  {
    printf '%s\n' "$changed" | grep '\.cpp$' || true
    for header in $(printf '%s\n' "$changed" | grep '\.h$' || true); do
      git grep -l -F "/${header##*/}\"" -- '*.cpp' || true
    done
  } | sort -u
}

case "${1:-}" in
  all)
    # Both runs, so that one shows every finding; a failure of either fails.
    status=0
    tidy tidy || status=$?
    tidy fuzz '_fuzzer\.cpp$' || status=$?
    exit "$status"
    ;;
  changed)
    sources=$(changed_sources "${2:?changed needs the branch to compare with}")
    if [ -z "$sources" ]; then
      echo "tidy: no C++ file changed since ${2}"
      exit 0
    fi
    others=$(printf '%s\n' "$sources" | grep -v '_fuzzer\.cpp$' | sed 's|.*|/&$|' || true)
    fuzzers=$(printf '%s\n' "$sources" | grep '_fuzzer\.cpp$' | sed 's|.*|/&$|' || true)
    echo "tidy: $(printf '%s\n' "$sources" | wc -l) files changed since ${2} or including a changed header"
    status=0
    # shellcheck disable=SC2086
    [ -z "$others" ] || tidy tidy $others || status=$?
    # shellcheck disable=SC2086
    [ -z "$fuzzers" ] || tidy fuzz $fuzzers || status=$?
    exit "$status"
    ;;
  *)
    echo "usage: tools/tidy.sh all | changed BASE" >&2
    exit 2
    ;;
esac
