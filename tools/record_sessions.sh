#!/bin/sh
# tools/record_sessions.sh [BUILD]
#
# Records the sessions that the renderer's verification replays on its own
# (tests/render/committed_sessions_test.cpp): runs the suite of BUILD
# (build/dev by default), whose tests log every session they run
# (tests/support/session_log.h), and packs the log into
# tests/render/recorded_sessions/, one file for each test suite, in the
# same format. Left out, for size: the harness's own sessions (other
# programs, a megabyte typed into cat) and all but one of the kill loops,
# whose sessions differ only in the instant of the kill.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/dev}
out=tests/render/recorded_sessions

ctest --test-dir "$build" -j 6 -E 'RecordedSessionsTest|CommittedSessionsTest' >/dev/null
rm -rf "$out"
mkdir -p "$out"
for file in $(cd "$build/session-log" && LC_ALL=C ls); do
  case "$file" in
    HarnessTest.*) continue ;;
    *KillLoopTest.*_Loop0) ;;
    *KillLoopTest.*) continue ;;
  esac
  cat "$build/session-log/$file" >>"$out/${file%%.*}"
done
echo "$(ls "$out" | wc -l) files, $(cat "$out"/* | wc -c) bytes in $out"
