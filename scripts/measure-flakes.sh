#!/usr/bin/env bash
# How often the suite fails by chance: runs it (scripts/test.sh, in a built
# tree) N times on the machine as it is, then N times beside one busy loop
# per processor, and prints how many runs failed and which tests failed
# how often. Every run's output is kept in build/flakes/<load>.<run>.log;
# for a failed run also the ctest log of every test (<load>.<run>.LastTest.log)
# and the desktop test's pictures (<load>.<run>.desktop-test/).
# Target: no failed run under either load.
# Usage: scripts/measure-flakes.sh [-n <runs per load>] [--quiet-only|--busy-only] [ctest arguments]
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
runs=10
loads="quiet busy"
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs=$2; shift 2 ;;
    --quiet-only) loads=quiet; shift ;;
    --busy-only) loads=busy; shift ;;
    *) break ;;
  esac
done

out="$ZX_ROOT/build/flakes"
rm -rf "$out"
mkdir -p "$out"
busy_pids=()
stop_busy() {
  local pid
  for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${busy_pids[@]}"; do wait "$pid" 2>/dev/null; done
  busy_pids=()
}
trap stop_busy EXIT

start_busy() {
  local i
  for i in $(seq 1 "$(nproc)"); do
    bash -c 'while :; do :; done' &
    busy_pids+=("$!")
  done
}

# The ctest entries and the test cases (GoogleTest's "[  FAILED  ]" lines,
# once each) that failed in run log $1, one a line.
failures_of() {
  sed -n '/The following tests FAILED:/,$ s/^[[:space:]]*[0-9]* - \([^ ]*\) .*/\1/p' "$1"
  grep -ho '^\[  FAILED  \] [A-Za-z_][^ ,]*' "$1" | sed 's/^\[  FAILED  \] /  case /' | sort -u
}

for load in $loads; do
  [ "$load" = busy ] && start_busy
  for run in $(seq 1 "$runs"); do
    log="$out/$load.$run.log"
    start=$EPOCHREALTIME
    "$ZX_ROOT/scripts/test.sh" "$@" >"$log" 2>&1
    status=$?
    seconds=$(awk "BEGIN { printf \"%.0f\", $EPOCHREALTIME - $start }")
    if [ $status -eq 0 ]; then
      echo "$load run $run: passed, $seconds s"
    else
      echo "$load run $run: FAILED, $seconds s: $(failures_of "$log" | grep -v '^  case' | tr '\n' ' ')"
      cp "$ZX_CMAKE_DIR/Testing/Temporary/LastTest.log" "$out/$load.$run.LastTest.log" 2>/dev/null
      cp -r "$ZX_ROOT/build/desktop-test" "$out/$load.$run.desktop-test" 2>/dev/null
      echo "$status" >"$out/$load.$run.failed"
    fi
  done
  stop_busy
done

echo
for load in $loads; do
  failed=$(find "$out" -name "$load.*.failed" | wc -l)
  echo "$load: $failed of $runs runs failed"
  for marker in "$out/$load".*.failed; do
    [ -e "$marker" ] && failures_of "${marker%.failed}.log"
  done | sort | uniq -c | sort -rn | sed 's/^/  /'
done
echo "logs: ${out#$ZX_ROOT/}"
