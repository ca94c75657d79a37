#!/usr/bin/env bash
# The program at rest: started on a private copy of the default board (the
# core-unlock monitor shows and refreshes once a second, the main window
# stays in the tray) and left alone. Two parts:
#   check:  the program with the stand-ins' call logs on, watched for a
#           while: the BIOS library calls the board's call log got (target:
#           none) and the monitor's refreshes (one a second), with the CPU
#           time it used so (the logs' own cost included);
#   rounds: the program without the monitor's call log, as a user runs it,
#           beside the yardstick IdleMonitor (scripts/measure/idle_monitor.c:
#           a tray icon and a small window that repaints four numbers once a
#           second), both watched over the same windows of time so that a
#           busy machine weighs on both alike. Prints each round's CPU time
#           per idle second of each, and the least of the rounds.
# Target: no BIOS library call at rest; at most 1 ms of CPU per idle second.
# Usage: scripts/measure-idle.sh [seconds per round] [rounds]   (after make build)
# ZX_MEASURE_DIST=<folder> measures the program folder there instead.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
work=$(mktemp -d)
trap 'zx_stop_started; rm -rf "$work"' EXIT

seconds=${1:-30}
rounds=${2:-3}
check=10   # seconds of the check
settle=3   # after the monitor's first figures

ZX_DIST=${ZX_MEASURE_DIST:-$ZX_DIST}
[ -f "$ZX_DIST/Zendrix.exe" ] || { echo "measure-idle: build the program first (make build)" >&2; exit 1; }
[ -f "$ZX_OUT/tests/zx_signature_quit.exe" ] || { echo "measure-idle: build the tests first (make build)" >&2; exit 1; }
if [ "$ZX_ARCH" = win64 ]; then triple=x86_64-w64-mingw32; else triple=i686-w64-mingw32; fi
"$triple-gcc-posix" -O2 -Wall -static -static-libgcc -mwindows -o "$work/IdleMonitor.exe" \
  "$ZX_ROOT/scripts/measure/idle_monitor.c" -lshell32

if [ -z "${DISPLAY:-}" ]; then zx_start_display; fi
zx_ensure_prefix
zx_start_wineserver
export WINEPATH="$(zx_windows_path "$ZX_DIST")"
export KYACPI_BOARD="$(zx_windows_path "$work/KyAcpiBoard.ini")"
export KYACPI_LOG="$(zx_windows_path "$work/kyacpi.log")"
export KYIO_MACHINE="$(zx_windows_path "$work/KyIOMachine.ini")"
cd "$ZX_DIST"
# The monitor shows unless the user hid it.
"$ZX_WINE" reg delete 'HKCU\Software\Merovan\Zendrix' /v BeTurboMonitor /f >/dev/null 2>&1 || true
if [ -f ZxSystemControlService.exe ]; then
  "$ZX_WINE" ZxSystemControlService.exe >/dev/null 2>&1 &
  ZX_STARTED_PIDS+=("$!")
fi

hz=$(getconf CLK_TCK)
cpu_ticks() {  # user + system time of a process, in clock ticks
  awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0
}
per_second() {  # <ticks> <seconds>: ms of CPU per second
  awk -v t="$1" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.2f", 1000 * t / hz / s }'
}
count_lines() {  # <pattern> <file>: its matching lines, 0 before the file exists
  if [ -f "$2" ]; then grep -c "$1" "$2" || true; else echo 0; fi
}
refreshes() {  # the figures of core 0 the monitor got so far
  count_lines 'invoke name="setRatio".*<string>[0-9]\{1,3\}</string>' "$work/flashobj.log"
}
bios_calls() {
  count_lines '^pid=[0-9]* Acpi' "$work/kyacpi.log"
}
monitor_shown() { xwininfo -name "Turbo Info Main" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# start_program: starts it on a fresh copy of the board and machine; sets pid.
start_program() {
  cp "$ZX_ROOT/platform/kyacpi/boards/default.ini" "$work/KyAcpiBoard.ini"
  cp "$ZX_ROOT/platform/kyio/machines/intel-4core-turbo.ini" "$work/KyIOMachine.ini"
  "$ZX_WINE" Zendrix.exe >/dev/null 2>&1 &
  pid=$!  # the loader becomes the program's process
  ZX_STARTED_PIDS+=("$pid")
}

# The check: with the monitor's call log.
export FLASHOBJ_LOG="$(zx_windows_path "$work/flashobj.log")"
start_program
for _ in $(seq 1 1200); do
  [ "$(refreshes)" -gt 0 ] && break
  sleep 0.1
done
[ "$(refreshes)" -gt 0 ] || { echo "measure-idle: the monitor showed no figures within 120 s" >&2; exit 1; }
grep -qa 'Zendrix\.exe' "/proc/$pid/cmdline" || { echo "measure-idle: the program's process was not found" >&2; exit 1; }
sleep "$settle"
calls0=$(bios_calls)
refresh0=$(refreshes)
program0=$(cpu_ticks "$pid")
sleep "$check"
calls1=$(bios_calls)
refresh1=$(refreshes)
program1=$(cpu_ticks "$pid")
kill -0 "$pid" 2>/dev/null || { echo "measure-idle: the program ended while it was watched" >&2; exit 1; }
zx_signature_quit "$pid"
echo "measure-idle: check: $((calls1 - calls0)) BIOS library calls and $((refresh1 - refresh0)) monitor refreshes in $check s at rest"
echo "measure-idle: check: program CPU $(per_second $((program1 - program0)) "$check") ms per idle second with the stand-ins' call logs on"

# The rounds: the program as a user runs it, beside the yardstick.
unset FLASHOBJ_LOG
start_program
"$ZX_WINE" "$work/IdleMonitor.exe" >/dev/null 2>&1 &
yardstick=$!
ZX_STARTED_PIDS+=("$yardstick")
for _ in $(seq 1 1200); do
  monitor_shown && break
  sleep 0.1
done
monitor_shown || { echo "measure-idle: the monitor did not show within 120 s" >&2; exit 1; }
sleep "$settle"
calls0=$(bios_calls)
best_program=
best_yardstick=
for round in $(seq 1 "$rounds"); do
  program0=$(cpu_ticks "$pid")
  yardstick0=$(cpu_ticks "$yardstick")
  sleep "$seconds"
  program1=$(cpu_ticks "$pid")
  yardstick1=$(cpu_ticks "$yardstick")
  kill -0 "$pid" 2>/dev/null || { echo "measure-idle: the program ended while it was watched" >&2; exit 1; }
  monitor_shown || { echo "measure-idle: the monitor was hidden while it was watched" >&2; exit 1; }
  p=$(per_second $((program1 - program0)) "$seconds")
  y=$(per_second $((yardstick1 - yardstick0)) "$seconds")
  echo "measure-idle: round $round: program CPU $p ms, yardstick $y ms per idle second"
  best_program=$(awk -v a="${best_program:-$p}" -v b="$p" 'BEGIN { print (b < a ? b : a) }')
  best_yardstick=$(awk -v a="${best_yardstick:-$y}" -v b="$y" 'BEGIN { print (b < a ? b : a) }')
done
calls1=$(bios_calls)
zx_signature_quit "$pid"
echo "measure-idle: $((calls1 - calls0)) BIOS library calls in $((rounds * seconds)) s at rest"
echo "measure-idle: program CPU $best_program ms per idle second (least of $rounds rounds of $seconds s; target 1)"
echo "measure-idle: yardstick CPU $best_yardstick ms per idle second (least of the same rounds)"
