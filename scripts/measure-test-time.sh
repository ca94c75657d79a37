#!/usr/bin/env bash
# Times `make test` (setup check, build, every test) and prints its wall
# time, the CPU time of everything it ran (a cpuacct control group, where the
# machine lets one be made) and the slowest tests. Target: at most 90 s with
# nothing changed. With --twice it runs two at once, which must both pass.
#
# On a machine that others load too, the wall time says little by itself;
# per run it also prints where the wall time went: ctest's own time and the
# rest (setup check, build check, display, prefix and server start, their
# end), and the sum of the entries' times against the longest entry. The
# run takes at least the longer of the longest entry and the sum divided by
# the entries run at once: the sum bounds a run whose entries are short
# beside it, the longest entry one whose entries are not.
# ZX_TEST_JOBS sets how many entries run at once (scripts/test.sh).
# Usage: scripts/measure-test-time.sh [--twice]
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
cd "$ZX_ROOT"
runs=1
[ "${1:-}" = --twice ] && runs=2

group=/sys/fs/cgroup/cpuacct/zx-test-time.$$
mkdir "$group" 2>/dev/null || group=
cleanup() { [ -n "$group" ] && rmdir "$group" 2>/dev/null; }
trap cleanup EXIT

one_run() {  # <number>
  [ -n "$group" ] && echo "$BASHPID" >"$group/cgroup.procs"
  local start=$EPOCHREALTIME status
  make test >"$ZX_ROOT/build/measure-test-time.$1.log" 2>&1
  status=$?
  local wall
  wall=$(calc "$EPOCHREALTIME - $start")
  printf 'run %s: %s, %s s wall\n' "$1" "$([ $status -eq 0 ] && echo passed || echo FAILED)" "$wall"
  entry_figures "$ZX_ROOT/build/measure-test-time.$1.log" "$wall"
  return $status
}

# entry_figures <log> <wall>: where the run's wall time went.
entry_figures() {
  local ctest_time
  ctest_time=$(sed -nE 's/^Total Test time \(real\) = +([0-9.]+) sec$/\1/p' "$1")
  [ -n "$ctest_time" ] || return 0
  printf '  ctest %s s, outside it (checks, start, end) %s s\n' "$ctest_time" "$(calc "$2 - $ctest_time")"
  entry_times "$1" | awk -v jobs="$(zx_test_jobs)" '
    { sum += $1; if ($1 > longest) { longest = $1; name = $2 } }
    END { printf "  %d entries: %.1f s in all, %.1f s per %d at once; the longest %.1f s (%s)\n",
                 NR, sum, sum / jobs, jobs, longest, name }'
}

# "<seconds> <entry>" for each entry a ctest log names.
entry_times() {
  grep -h '^.*Test *#[0-9]*: .* sec$' "$@" 2>/dev/null |
    sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/'
}

calc() { awk "BEGIN { printf \"%.1f\", $1 }"; }
idle() { awk '/^cpu / { print $5 + $6 }' /proc/stat; }
# The slowest list reads every run's log: none may be left from before.
rm -f "$ZX_ROOT"/build/measure-test-time.*.log
idle_before=$(idle)
start=$EPOCHREALTIME
pids=()
for number in $(seq 1 "$runs"); do
  one_run "$number" &
  pids+=("$!")
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
wall=$(calc "$EPOCHREALTIME - $start")
busy=$(calc "$(nproc) * $wall - ($(idle) - $idle_before) / $(getconf CLK_TCK)")

echo "wall: $wall s"
if [ -n "$group" ]; then
  echo "CPU of the run(s): $(calc "$(cat "$group/cpuacct.usage") / 1000000000") s"
fi
echo "CPU busy on the machine meanwhile (these runs and anything else): $busy s of $(calc "$(nproc) * $wall") s"
echo "slowest tests (last run):"
entry_times "$ZX_ROOT"/build/measure-test-time.*.log | sort -rn | head -12
exit $failed
