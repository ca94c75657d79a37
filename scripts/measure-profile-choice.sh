#!/usr/bin/env bash
# Times the choice of large profiles in the running program's profile box:
# files of 64, 1024 and 4096 records that sweep the core voltage, and one
# of 50,000 records (no profile: refused). Each time runs from the click
# that opens the box until the profile's notice shows, so it holds the
# list, the read, the decision and the bar moves. Prints the median and the
# slowest time per file.
# Usage: scripts/measure-profile-choice.sh [rounds]   (after make build)
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
trap zx_stop_started EXIT

export ZX_PROFILE_CHOICE_ROUNDS=${1:-5}

test_program="$ZX_OUT/tests/controller_profile_tests.exe"
[ -f "$test_program" ] || { echo "measure-profile-choice: build the tests first (make build)" >&2; exit 1; }

zx_start_display
zx_ensure_prefix
zx_start_wineserver
export WINEPATH="$(zx_windows_path "$ZX_DIST")"
export VESSA_ASSERT_SILENT=1

"$ZX_WINE" "$test_program" --gtest_filter='ProfileChoice.ChoiceTimes' | grep '^profile choice:'
