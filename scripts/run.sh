#!/usr/bin/env bash
# Starts the program folder's programs under Wine on the simulated board:
# the system-control service stand-in, then Zendrix, which starts into the
# tray (with the core-unlock monitor where the CPU has the feature).
#
# Every run starts from the board and machine the program folder ships, or
# from the files KYACPI_BOARD and KYIO_MACHINE name: the run works on fresh
# copies of them in build/run/ (the program writes its board as a BIOS
# writes its NVRAM), so no run changes the shipped files or the next run.
#
# With DISPLAY set they use that display and the script waits for the
# program to end; Ctrl+C ends it with the signature quit, as another program
# would. Without one they use a private Xvfb: a second start shows the main
# window, build/screenshot.png is written and the program is ended with the
# signature quit; when the window never shows, the run fails and writes none.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
trap zx_stop_started EXIT

# The board and machine of this run, named before anything changes folder.
run_dir="$ZX_ROOT/build/run"
board_source=$(realpath -e "${KYACPI_BOARD:-$ZX_DIST/KyAcpiBoard.ini}" 2>/dev/null) ||
  { echo "run: no board file ${KYACPI_BOARD:-$ZX_DIST/KyAcpiBoard.ini} (make build copies the shipped one)" >&2; exit 1; }
machine_source=$(realpath -e "${KYIO_MACHINE:-$ZX_DIST/KyIOMachine.ini}" 2>/dev/null) ||
  { echo "run: no machine file ${KYIO_MACHINE:-$ZX_DIST/KyIOMachine.ini} (make build copies the shipped one)" >&2; exit 1; }
mkdir -p "$run_dir"
cp "$board_source" "$run_dir/KyAcpiBoard.ini"
cp "$machine_source" "$run_dir/KyIOMachine.ini"
export KYACPI_BOARD="$(zx_windows_path "$run_dir/KyAcpiBoard.ini")"
export KYIO_MACHINE="$(zx_windows_path "$run_dir/KyIOMachine.ini")"
echo "run: board ${board_source#$ZX_ROOT/}, machine ${machine_source#$ZX_ROOT/} (copies in build/run/)"

headless=no
if [ -z "${DISPLAY:-}" ]; then
  headless=yes
  zx_start_display
fi
zx_ensure_prefix
zx_start_wineserver
export WINEPATH="$(zx_windows_path "$ZX_DIST")"
cd "$ZX_DIST"

# The system-control service stand-in serves the pipe for the program.
service=$(ls ZxSystemControlService.exe 2>/dev/null || true)
if [ -n "$service" ]; then
  "$ZX_WINE" "$service" >/dev/null 2>&1 &
  ZX_STARTED_PIDS+=("$!")
else
  echo "run: the system-control service stand-in is not built yet"
fi
[ -f KyAcpi.dll ] || echo "run: KyAcpi.dll (the simulated board) is not built yet"

if [ ! -f Zendrix.exe ]; then
  echo "run: Zendrix.exe is not built yet; nothing to show"
  exit 0
fi

if [ "$headless" = no ]; then
  # A session of its own: Ctrl+C reaches this script, which quits the
  # program the program's way, rather than Wine.
  setsid "$ZX_WINE" Zendrix.exe "$@" </dev/null &
  app=$!
  ZX_STARTED_PIDS+=("$app")
  echo "run: Zendrix is in the tray; a double click on its icon opens the window; Ctrl+C here quits it"
  trap 'echo; zx_signature_quit "$app" || true; exit 0' INT TERM
  wait "$app" || true
  exit 0
fi

# Whether a window named $1 is on the screen (Wine makes X windows for
# hidden windows too, unmapped).
zx_window_shown() {
  local id
  for id in $(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\":" | awk '{print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
  done
  return 1
}
zx_window_made() { xwininfo -root -tree 2>/dev/null | grep -qF "\"$1\":"; }

screenshot="$ZX_ROOT/build/screenshot.png"
rm -f "$screenshot"  # never leave an earlier run's picture as this one's
"$ZX_WINE" Zendrix.exe "$@" >/dev/null 2>&1 &
app=$!
ZX_STARTED_PIDS+=("$app")
# The main window starts hidden in the tray; a second start shows it. The
# shadow window is the last window start-up makes.
for i in $(seq 1 60); do
  if zx_window_made ShadowForm || ! kill -0 "$app" 2>/dev/null; then break; fi
  sleep 0.5
done
"$ZX_WINE" Zendrix.exe >/dev/null 2>&1 || true
shown=no
for i in $(seq 1 60); do
  if zx_window_shown Zendrix; then shown=yes; break; fi
  kill -0 "$app" 2>/dev/null || break
  sleep 0.5
done
if [ "$shown" = no ]; then
  if kill -0 "$app" 2>/dev/null; then
    echo "run: the main window did not show within 30 seconds; no screenshot written" >&2
  else
    echo "run: Zendrix.exe ended before its main window showed; no screenshot written" >&2
  fi
  exit 1
fi
sleep 4
import -window root "$screenshot"
echo "run: wrote build/screenshot.png"
zx_signature_quit "$app"
