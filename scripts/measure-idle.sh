#!/usr/bin/env bash
# The program at rest: started on a private copy of the default board (the
# core-unlock monitor shows and refreshes once a second, the main window
# stays in the tray), left alone for a while, and then watched for 30 s.
# Prints the BIOS library calls the board's call log got in that time, the
# monitor's refreshes (to show it kept measuring), and the CPU time the
# program's process and the prefix's wineserver used per idle second.
# Target: no BIOS library call at rest.
# Usage: scripts/measure-idle.sh [seconds]   (after make build)
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
work=$(mktemp -d)
trap 'zx_stop_started; rm -rf "$work"' EXIT

seconds=${1:-30}
settle=3  # after the monitor's first figures

[ -f "$ZX_DIST/Zendrix.exe" ] || { echo "measure-idle: build the program first (make build)" >&2; exit 1; }
cp "$ZX_ROOT/platform/kyacpi/boards/default.ini" "$work/KyAcpiBoard.ini"
cp "$ZX_ROOT/platform/kyio/machines/intel-4core-turbo.ini" "$work/KyIOMachine.ini"

if [ -z "${DISPLAY:-}" ]; then zx_start_display; fi
zx_ensure_prefix
zx_start_wineserver
export WINEPATH="$(zx_windows_path "$ZX_DIST")"
export KYACPI_BOARD="$(zx_windows_path "$work/KyAcpiBoard.ini")"
export KYACPI_LOG="$(zx_windows_path "$work/kyacpi.log")"
export KYIO_MACHINE="$(zx_windows_path "$work/KyIOMachine.ini")"
export FLASHOBJ_LOG="$(zx_windows_path "$work/flashobj.log")"
cd "$ZX_DIST"
# The monitor shows unless the user hid it.
"$ZX_WINE" reg delete 'HKCU\Software\Merovan\Zendrix' /v BeTurboMonitor /f >/dev/null 2>&1 || true
if [ -f ZxSystemControlService.exe ]; then
  "$ZX_WINE" ZxSystemControlService.exe >/dev/null 2>&1 &
  ZX_STARTED_PIDS+=("$!")
fi
"$ZX_WINE" Zendrix.exe >/dev/null 2>&1 &
pid=$!  # the loader becomes the program's process
ZX_STARTED_PIDS+=("$pid")

cpu_ticks() {  # user + system time of a process, in clock ticks
  awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0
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

for _ in $(seq 1 1200); do
  [ "$(refreshes)" -gt 0 ] && break
  sleep 0.1
done
[ "$(refreshes)" -gt 0 ] || { echo "measure-idle: the monitor showed no figures within 120 s" >&2; exit 1; }
grep -qa 'Zendrix\.exe' "/proc/$pid/cmdline" || { echo "measure-idle: the program's process was not found" >&2; exit 1; }
server=$(zx_prefix_server "$WINEPREFIX" || true)
sleep "$settle"

calls0=$(bios_calls)
refresh0=$(refreshes)
program0=$(cpu_ticks "$pid")
server0=$(cpu_ticks "${server:-0}")
sleep "$seconds"
calls1=$(bios_calls)
refresh1=$(refreshes)
program1=$(cpu_ticks "$pid")
server1=$(cpu_ticks "${server:-0}")
kill -0 "$pid" 2>/dev/null || { echo "measure-idle: the program ended while it was watched" >&2; exit 1; }
"$ZX_WINE" Zendrix.exe --quit >/dev/null 2>&1 || true

hz=$(getconf CLK_TCK)
echo "measure-idle: $((calls1 - calls0)) BIOS library calls in $seconds s at rest"
echo "measure-idle: $((refresh1 - refresh0)) monitor refreshes in $seconds s"
awk -v p=$((program1 - program0)) -v s=$((server1 - server0)) -v hz="$hz" -v t="$seconds" 'BEGIN {
  printf "measure-idle: program CPU %.1f ms per idle second\n", 1000 * p / hz / t
  printf "measure-idle: wineserver CPU %.1f ms per idle second (shared by the prefix)\n", 1000 * s / hz / t
}'
