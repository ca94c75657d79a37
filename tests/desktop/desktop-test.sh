#!/usr/bin/env bash
# The program on a desktop as users have it: a window manager (openbox) and
# an XEmbed tray (trayer) on a display of its own, Wine handing its windows
# to the manager (Managed=Y). The icon must dock into the tray, a double
# click on it must open the main window, and the main window with its drop
# shadow, its Save Profile dialog, the two danger questions of an Apply
# (answered with keys) and the monitor must show their skinned
# faces: all but the monitor (whose movie moves) are compared with the same
# faces on a bare display with unmanaged windows (as every other test runs),
# which runs beside it. The Save Profile dialog takes the keyboard, says
# why a name is too long (dialog-hint.png), asks before replacing a profile
# (dialog-replace.png), and its error message shows above it, owned by it
# (dialog-error.png).
# Alt+F4 then sends the window to the tray, and the signature quit ends the
# program and takes its icon out of the tray.
#
# Usage: desktop-test.sh <win32|win64> <program folder> <test programs folder>
# Keeps its screenshots in build/desktop-test/ (desktop/ and unmanaged/).
set -uo pipefail
ZX_ARCH=$1
dist=$2
tests=$3
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
source "$scripts/wine-env.sh"
source "$scripts/x-windows.sh"
ZX_DIST=$dist
work=$ZX_ROOT/build/desktop-test
# The Save Profile button's middle in the main window (ZendrixLayout's
# kSaveProfileAt and the text button's size).
save_profile_x=355
save_profile_y=67
# The dialog's Cancel button's middle in the dialog (Dovrel's Director).
cancel_x=345
cancel_y=165
# The core voltage's step-up arrow and Apply in the main window
# (WindowDriving's kVcoreStepUpAt and kApplyAt).
vcore_up_x=614
vcore_up_y=129
apply_x=386
apply_y=215
# The ask dialog's Yes button's middle in the ask dialog.
yes_x=83
yes_y=146
# The desktop's colour ("rrggbb"), seen through a window not yet drawn.
desktop_colour=6080a0
# How long a state may take to come, in seconds: long, since a loaded
# machine only makes it slower, and a wait ends as soon as its state holds.
# Start-up (up to the monitor) may take as long as the other tests allow it.
limit=60
start_limit=120

for tool in openbox trayer xdotool; do
  command -v "$tool" >/dev/null || { echo "desktop: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done
[ -f "$WINEPREFIX/system.reg" ] || zx_with_prefix_lock zx_ensure_prefix
zx_build_screen_grab || { echo "desktop: the screen grabber did not build (gcc, libx11-dev)"; exit 1; }

# What the screen held, kept beside the run's pictures.
fail() {
  echo "desktop: $mode: FAILED: $*"
  xwininfo -root -tree >"$out/failure-windows.txt" 2>&1
  import -window root "$out/failure.png" 2>/dev/null
  exit 1
}

manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep 'window id' >/dev/null; }
# The X window of the panel trayer shows its icons in.
tray_panel() {
  # awk reads to the end: xwininfo cut short would fail the pipeline.
  xwininfo -root -tree 2>/dev/null | awk '!found && /"panel": \("panel" "trayer"\)/ { print $1; found = 1 } END { exit !found }'
}

# The docked icon's middle ("x y"): the tray icon window Wine's explorer
# embeds in the panel.
docked_icon() {
  local panel
  panel=$(tray_panel) || return 1
  xwininfo -id "$panel" -tree 2>/dev/null | awk '!found && /"explorer.exe"/ { split($NF, p, "+"); split($(NF-1), s, "[x+]");
    print p[2] + int(s[1] / 2), p[3] + int(s[2] / 2); found = 1 } END { exit !found }'
}

# The window titled $1 cut from the screen once its face is there and
# steady, as <out>/$2.png and its place as <out>/$2.geometry.
shoot() {
  local window geometry
  window=$(zx_viewable_window "$1") || return 1
  geometry=$(zx_window_geometry "$window")
  echo "$geometry" >"$out/$2.geometry"
  # Shown is not drawn: on a loaded machine the window's pixels reach the
  # screen a while after it maps, the desktop showing through until then
  # (as steady as a face).
  # shellcheck disable=SC2086
  if ! zx_wait $limit zx_area_covered $geometry "$desktop_colour"; then
    zx_screenshot_steady $geometry "$out/$2.png"
    fail "the desktop still shows through the $1 window after $limit s ($2.png)"
  fi
  # shellcheck disable=SC2086
  zx_screenshot_steady $geometry "$out/$2.png"
}

# Waits until the program has handled the input given so far and what that
# started (its pictures painted): tests/abi32/ProgramIdle.cpp.
program_idle() { "$ZX_WINE" "$tests/zx_program_idle.exe" >/dev/null 2>&1 </dev/null; }
# A question drops the input made in its reading time after it shows (a
# second; the program's rule, by the clock: input counts by when it was
# made). Waits until that time has passed since $1 (zx_now when the
# question was seen shown), with a margin: Wine dates X input by the X
# server's clock, set against its own at the program's first X event, so on
# a loaded machine keys may look older than they are.
question_takes_input() {
  sleep "$(awk -v seen="$1" -v now="$(zx_now)" 'BEGIN { left = seen + 2.5 - now; printf "%.2f", (left > 0 ? left : 0) }')"
}
shown() { [ -n "$(zx_viewable_window "$1")" ]; }
# The keyboard's input goes to X window $1 (xdotool names the top-level
# client window that holds the focus): keys typed go where the focus is,
# which comes back to a window a while after the one above it closed.
focused_on() {
  local focused
  focused=$(xdotool getwindowfocus 2>/dev/null) || return 1
  [ "$(($1))" = "$focused" ]
}
# The same for the window titled $1.
has_focus() {
  local window
  window=$(zx_viewable_window "$1") || return 1
  focused_on "$window"
}
# Keys typed reach the window titled $1 (X window $2 when given). Under the
# manager the X focus must be on it (the manager takes Alt+F4 itself). On a
# bare display Wine hands a key to the program's focus window whichever of
# its X windows holds the X focus, and may leave that on the main window:
# any window of the program's then does.
keys_reach() {
  if [ "$mode" = desktop ]; then
    if [ -n "${2:-}" ]; then focused_on "$2"; else has_focus "$1"; fi
  else
    local focused
    focused=$(xdotool getwindowfocus 2>/dev/null) || return 1
    xprop -id "$focused" WM_CLASS 2>/dev/null | grep -qi '"zendrix.exe"'
  fi
}
gone() { ! shown "$1"; }
icon_gone() { ! docked_icon >/dev/null; }
# Docked and drawn: more than the tray's own background colour shows there.
icon_ready() {
  local place x y
  place=$(docked_icon) || return 1
  read -r x y <<<"$place"
  [ "$("$ZX_SCREEN_GRAB" --colours $((x - 8)) $((y - 8)) 16 16 2>/dev/null)" -gt 2 ]
}
ended() { ! kill -0 "$1" 2>/dev/null; }
# The smallest viewable window titled $1: the message box "Zendrix" beside
# the main window of the same title.
smallest_window() {
  local id best= area bestArea=
  for id in $(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\":" | awk '{print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    area=$(xwininfo -id "$id" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w * h }')
    [ -z "$bestArea" ] || [ "$area" -lt "$bestArea" ] && { best=$id; bestArea=$area; }
  done
  [ -n "$best" ] && echo "$best"
}
viewable_count() {
  local id count=0
  for id in $(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\":" | awk '{print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && count=$((count + 1))
  done
  echo "$count"
}
error_box_shown() { [ "$(viewable_count Zendrix)" -gt 1 ]; }
error_box_gone() { [ "$(viewable_count Zendrix)" -le 1 ]; }
# True when X window $1 is stacked above X window $2: by the manager's
# stacking list on the desktop (managed clients sit in frames), by the
# root's children without a manager.
stacked_above() {
  local order id position=0 upper= lower=
  if [ "$mode" = desktop ]; then
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | cut -d'#' -f2 | tr -d ',')
  else
    order=$(xwininfo -root -children | awk '/^ +0x/ {print $1}' | tac)  # it lists the top first
  fi
  for id in $order; do
    [ $((id)) = $(($1)) ] && upper=$position
    [ $((id)) = $(($2)) ] && lower=$position
    position=$((position + 1))
  done
  [ -n "$upper" ] && [ -n "$lower" ] && [ "$upper" -gt "$lower" ]
}

# True when nine in ten of the picture's pixels are black: a face that did
# not show (the skin's darkest parts are grey).
mostly_black() {
  [ "$(convert "$1" -colorspace Gray -threshold 2% -format '%[fx:mean < 0.1]' info:)" = 1 ]
}

end_run() {
  local pid
  WINEPREFIX=$own "$ZX_WINESERVER" -k 2>/dev/null
  WINEPREFIX=$own "$ZX_WINESERVER" -w 2>/dev/null
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  [ -n "$ZX_DISPLAY_PID" ] && kill "$ZX_DISPLAY_PID" 2>/dev/null
  rm -rf "$own"
}

# A dock along the bottom whose strut leaves the work area above it. Its
# width is fixed, room for the one icon: Wine takes the geometry of the
# tray's windows once, when the icon docks, and never updates it, so a tray
# that grows to make room for the icon (trayer's --widthtype request) leaves
# Wine clipping the icon to the tray's old width: the icon then stays blank
# and takes no clicks.
start_tray() {
  HOME=$out trayer --edge bottom --align right --widthtype pixel --width 32 --height 32 --SetDockType true \
    --SetPartialStrut true >>"$out/trayer.log" 2>&1 &
  pids+=($!)
  zx_wait $limit tray_panel >/dev/null || fail "trayer did not start"
  # Wine takes the work area once, when the prefix's desktop starts: the
  # manager must have left the dock out of it by then, or the monitor,
  # placed at the work area's corner, covers the icon.
  zx_wait $limit dock_left_out || fail "the window manager did not leave the dock out of the work area"
}

# The work area the manager publishes ends above the dock.
dock_left_out() {
  local height
  height=$(xprop -root _NET_WORKAREA 2>/dev/null | awk -F'[=,]' '{ print $5 + 0 }')
  [ -n "$height" ] && [ "$height" -gt 0 ] && [ "$height" -le $((1024 - 32)) ]
}

# The two danger questions, answered with keys: the first opens with the
# focus on No, Tab moves it to Yes and Return answers Yes; the second opens
# with the focus on No again and Escape closes it. Each face as a picture.
ask_danger() {
  local left top width height
  read -r left top width height <"$out/geometry"
  local seen
  xdotool mousemove $((left + vcore_up_x)) $((top + vcore_up_y)) click 1
  program_idle || fail "the program did not take the step up"
  xdotool mousemove $((left + apply_x)) $((top + apply_y)) click 1
  zx_wait $limit shown AskDialog || fail "Apply past the danger limit asked nothing"
  seen=$(zx_now)
  program_idle || fail "the program did not settle on the danger question"
  shoot AskDialog danger || fail "no danger question to screenshot"
  question_takes_input "$seen"
  zx_wait $limit keys_reach AskDialog || fail "the danger question did not get the focus"
  xdotool key Tab
  program_idle || fail "the program did not take Tab"
  shoot AskDialog danger-yes || fail "Tab closed the danger question"
  xdotool key Return
  # The second question comes in the same window, at once.
  program_idle || fail "the program did not take Return"
  seen=$(zx_now)
  shoot AskDialog danger-continue || fail "Return on Yes asked no second question"
  question_takes_input "$seen"
  xdotool key Escape
  zx_wait $limit gone AskDialog || fail "Escape did not close the second question"
}

# run <desktop|unmanaged>: one program's run, its pictures in $work/<mode>.
run() {
  mode=$1
  out=$work/$mode
  rm -rf "$out"
  mkdir -p "$out"
  local app start seen
  # Global: the run's end (at the subshell's exit) ends what it started.
  own=$(mktemp -d "$out/prefix.XXXXXX")
  pids=()
  ZX_DISPLAY_PID=
  trap end_run EXIT
  zx_copy_prefix "$own"
  export WINEPREFIX=$own
  zx_start_display 1280x1024 || fail "no display"
  # A coloured desktop: a window's black is then told from the desktop's.
  convert -size 8x8 "xc:#$desktop_colour" "$out/desktop.png" && display -window root "$out/desktop.png"

  start=$(zx_now)
  local managed=N
  if [ "$mode" = desktop ]; then
    managed=Y
    # The window manager's own files stay in the run's folder.
    HOME=$out XDG_CONFIG_HOME=$out/config XDG_CACHE_HOME=$out/cache openbox --sm-disable >"$out/openbox.log" 2>&1 &
    pids+=($!)
    zx_wait $limit manager_runs || fail "openbox did not start"
    start_tray
  fi
  "$ZX_WINESERVER" -p >/dev/null 2>&1 </dev/null
  "$ZX_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$managed" /f >/dev/null 2>&1 </dev/null
  # The prefix's system processes (the tray among them) with their output
  # going nowhere.
  "$ZX_WINE" cmd /c exit >/dev/null 2>&1 </dev/null

  # The simulated board's files are the run's own.
  cp "$dist/KyAcpiBoard.ini" "$out/"
  # The core voltage's danger limit at its value: one step up asks twice.
  sed -i 's/^at\.0x12=.*/at.0x12=0x00380000/' "$out/KyAcpiBoard.ini"
  export KYACPI_BOARD
  KYACPI_BOARD=$(zx_windows_path "$out/KyAcpiBoard.ini")
  (cd "$dist" && exec "$ZX_WINE" ZxSystemControlService.exe) >/dev/null 2>&1 </dev/null &
  pids+=($!)
  (cd "$dist" && exec "$ZX_WINE" Zendrix.exe) >"$out/zendrix.log" 2>&1 </dev/null &
  app=$!
  pids+=("$app")
  zx_wait $start_limit zx_started_or_ended "$app" || fail "start-up did not end within $start_limit s"
  ended "$app" && fail "Zendrix.exe ended during start-up"
  # The monitor is shown at the end of start-up, after the tray icon.
  zx_wait $start_limit shown "Turbo Info Main" || fail "the monitor window did not show"
  if [ "$mode" = desktop ] && ! zx_wait $limit icon_ready; then
    xwininfo -root -tree >"$out/blank-icon-windows.txt" 2>&1
    import -window root "$out/blank-icon.png" 2>/dev/null
    fail "the docked icon stayed blank"
  fi
  echo "desktop: $mode: started into the tray in $(zx_since "$start") s"

  start=$(zx_now)
  if [ "$mode" = desktop ]; then
    # The place is asked again before each try: an icon may be docked
    # afresh.
    local attempt place x= y=
    for attempt in 1 2 3; do
      zx_wait $limit docked_icon >/dev/null || fail "the icon is not docked in the tray"
      place=$(docked_icon) || continue
      read -r x y <<<"$place"
      xdotool mousemove "$x" "$y" sleep 0.3 click --repeat 2 --delay 80 1
      zx_wait $limit shown Zendrix && break
      [ "$attempt" = 3 ] && fail "three double clicks on the docked icon (last at $x,$y) opened no window"
    done
    echo "desktop: $mode: icon docked at $x,$y; the double click opened the window in $(zx_since "$start") s"
  else
    (cd "$dist" && exec "$ZX_WINE" Zendrix.exe) >/dev/null 2>&1 </dev/null
    zx_wait $limit shown Zendrix || fail "the second start opened no window"
    echo "desktop: $mode: the second start opened the window in $(zx_since "$start") s"
  fi
  # The show handled, and what it started, before anything is clicked.
  program_idle || fail "the program did not settle after showing its window"
  shoot Zendrix screenshot || fail "no main window to screenshot"
  mv "$out/screenshot.geometry" "$out/geometry"
  mostly_black "$out/screenshot.png" && fail "the main window shows black"
  # The shadow's whole area: its band beside the window included.
  shoot ShadowForm shadow || fail "no shadow to screenshot"
  shoot "Turbo Info Main" monitor || fail "the monitor window is not shown"
  mostly_black "$out/monitor.png" && fail "the monitor window shows black"

  local left top width height
  read -r left top width height <"$out/geometry"
  xdotool mousemove $((left + save_profile_x)) $((top + save_profile_y)) click 1
  zx_wait $limit shown "Save Profile" || fail "Save Profile opened no dialog"
  shoot "Save Profile" dialog || fail "no dialog to screenshot"
  read -r left top width height <"$out/dialog.geometry"
  local dialog box
  dialog=$(zx_viewable_window "Save Profile")

  # The name field has the focus: a 27th character is refused, and the
  # dialog says why under its list.
  zx_wait $limit keys_reach "Save Profile" || fail "the Save Profile dialog did not get the focus"
  xdotool type --delay 30 nnnnnnnnnnnnnnnnnnnnnnnnnnn
  program_idle || fail "the program did not take the typed name"
  shoot "Save Profile" dialog-hint || fail "no dialog to screenshot with its hint"
  # A name the file system refuses (a folder of that name stands in the
  # profile folder): Enter saves, Yes replaces, and the error shows above
  # the dialog, owned by it.
  mkdir -p "$own/drive_c/ProgramData/Merovan OC Profiles/Folder.oc"
  xdotool key --repeat 27 --delay 20 BackSpace
  xdotool type --delay 30 Folder
  xdotool key Return
  zx_wait $limit shown AskDialog || fail "saving over a profile asked nothing"
  seen=$(zx_now)
  program_idle || fail "the program did not settle on the question"
  shoot AskDialog dialog-replace || fail "no question to screenshot"
  read -r x y _ _ <"$out/dialog-replace.geometry"
  question_takes_input "$seen"
  xdotool mousemove $((x + yes_x)) $((y + yes_y)) click 1
  zx_wait $limit error_box_shown || fail "the failed save said nothing"
  box=$(smallest_window Zendrix)
  stacked_above "$box" "$dialog" || fail "the error message is below the Save Profile dialog"
  if [ "$mode" = desktop ]; then
    xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$dialog")" ||
      fail "the error message is not the Save Profile dialog's own"
  fi
  zx_screenshot_steady $((left - 40)) $((top - 40)) $((width + 80)) $((height + 80)) "$out/dialog-error.png"
  zx_wait $limit keys_reach Zendrix "$box" || fail "the error message did not get the focus"
  xdotool key Return
  zx_wait $limit error_box_gone || fail "Enter did not close the error message"
  shown "Save Profile" || fail "the dialog closed after a failed save"
  zx_wait $limit keys_reach "Save Profile" || fail "the Save Profile dialog did not get the focus back"
  xdotool key Escape
  zx_wait $limit gone "Save Profile" || fail "Escape did not close the Save Profile dialog"
  read -r left top width height <"$out/geometry"
  xdotool mousemove $((left + save_profile_x)) $((top + save_profile_y)) click 1
  zx_wait $limit shown "Save Profile" || fail "Save Profile opened no dialog the second time"
  read -r left top width height <"$out/dialog.geometry"
  xdotool mousemove $((left + cancel_x)) $((top + cancel_y)) click 1
  zx_wait $limit gone "Save Profile" || fail "Cancel did not close the Save Profile dialog"
  ask_danger

  # Sent to the tray: the window and its shadow leave the screen, the
  # program stays. The keys go where the focus is: back on the main window
  # once the questions are gone, a while later on a loaded machine.
  zx_wait $limit keys_reach Zendrix || fail "the main window did not get the focus back after the questions"
  xdotool key alt+F4
  zx_wait $limit gone Zendrix || fail "Alt+F4 did not send the window to the tray"
  zx_wait $limit gone ShadowForm || fail "the shadow stayed on the screen"
  # A close that ends the program would end it before it is idle again.
  program_idle && ! ended "$app" || fail "Alt+F4 ended the program"
  if [ "$mode" = desktop ]; then
    # Opening the window shows the icon afresh (the tray docks it again).
    zx_wait $limit docked_icon >/dev/null || fail "the icon left the tray with the window"
  fi

  start=$(zx_now)
  "$ZX_WINE" "$tests/zx_signature_quit.exe" >/dev/null 2>&1 </dev/null || fail "no main window took the signature quit"
  zx_wait $limit ended "$app" || fail "the signature quit did not end the program within $limit s"
  if [ "$mode" = desktop ]; then
    zx_wait $limit icon_gone || fail "the icon stayed in the tray"
  fi
  echo "desktop: $mode: the signature quit ended it in $(zx_since "$start") s"
}

mkdir -p "$work"
# One at a time in this tree (two test runs side by side): a run clears
# the pictures, logs and prefix copies of the one before it. What the runs
# start does not hold the lock.
exec 7>"$work/lock"
flock 7
total=$(zx_now)
(run unmanaged) >"$work/unmanaged.log" 2>&1 7>&- &
unmanaged=$!
(run desktop) >"$work/desktop.log" 2>&1 7>&- &
desktop=$!
wait "$unmanaged"
unmanaged_result=$?
wait "$desktop"
desktop_result=$?
cat "$work/unmanaged.log" "$work/desktop.log"
[ "$unmanaged_result" = 0 ] && [ "$desktop_result" = 0 ] || exit 1

result=0
for picture in screenshot.png shadow.png dialog.png dialog-hint.png dialog-replace.png danger.png danger-yes.png \
  danger-continue.png; do
  "$(command -v /usr/bin/python3 || command -v python3)" "$scripts/compare-windows.py" "$work/unmanaged" "$work/desktop" unmanaged desktop "$picture" || result=1
done
echo "desktop: $([ "$result" = 0 ] && echo passed || echo FAILED) in $(zx_since "$total") s (pictures in ${work#$ZX_ROOT/})"
exit "$result"
