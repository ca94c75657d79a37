#!/usr/bin/env bash
# Runs the test program that ends while its threads are still starting,
# several times: each run must end with its own exit code, never by a
# signal (a crash after the last test's output). One run in a few used to
# crash, more under load.
# Usage: exit-test.sh <wine> <program>
set -u
wine=$1
program=$2
output=$(mktemp)
trap 'rm -f "$output"' EXIT
for run in $(seq 1 20); do
  "$wine" "$program" >"$output" 2>&1 </dev/null
  status=$?
  if [ "$status" != 0 ]; then
    cat "$output"
    [ "$status" -gt 128 ] && echo "program exit: run $run was ended by signal $((status - 128))"
    echo "program exit: FAILED: run $run ended with status $status"
    exit 1
  fi
done
echo "program exit: 20 runs ended cleanly"
