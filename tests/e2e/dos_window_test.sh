#!/usr/bin/env bash
# A DOS program from the real window under Xvfb: an icon's GO.BAT runs in DOSBox's own window,
# with the launcher's window still there, and the desk comes back in that window when DOSBox
# closes; on a desk of the host, and on a DOS desk (its dosbox.conf mounts its own C:, which the
# book's C:\GAMES means).
# Usage: dos_window_test.sh BIN_DIR X11_PROBE
set -euo pipefail
bin=$1
probe=$(realpath "$2")
export SDL_AUDIODRIVER=dummy
# A directory DOSBox reaches by its own name; the programs sit in a long-named one inside.
work=$(mktemp -d /tmp/ibXXXXXX)
source "$(dirname "$0")/common.sh"
export HOME=$work
wait_for() { wait_until "$2" eval "$1"; }

start_xvfb 1000x800x24
games="$work/My Games"
mkdir -p "$games"
printf '@echo off\r\necho ran > RAN.TXT\r\npause\r\n' > "$games/GO.BAT"
desk=$work/desk
mkdir -p "$desk"
cp "$bin"/desk/*.pic "$bin"/desk/jot.mnu "$desk/"
printf 'One\r\n{\r\ngame.pic\r\n[\r\n100\r\n100\r\ngo\r\n%s\r\n]\r\n}\r\n' "$(dos "$games")" > "$desk/book.dat"

start() {
  "$bin/iconbook" "$desk" > "$work/log" 2>&1 &
  cycle=$!
  wid=$(timeout "$deadline" xdotool search --sync --onlyvisible --name '^iconbook - One$' | head -n 1) || fail "no window"
  # Input before the start has drawn its desk is not its own: it has, once it sleeps.
  wait_for 'sleeps_idle "$cycle"' "the launcher did not settle on its desk"
}
double_click_icon() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  local x=$((X + 110 * WIDTH / 640)) y=$((Y + 110 * HEIGHT / 480))
  xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
}

# "pause" waits for a key in DOSBox's window; then DOSBox closes and the desk is back. DOSBox
# may make its window anew as it sets its video mode, so the key goes to whichever DOSBox
# window is there now, again until DOSBox has closed.
key_to_dosbox() {
  local now
  now=$(xdotool search --name '^DOSBox' 2> /dev/null | head -n 1) || return 0
  [ -n "$now" ] || return 0
  xdotool key --window "$now" space 2> /dev/null || true
  return 1
}
# The program runs in DOSBox's window, which closes after a key; the desk comes back.
run_go_in_dosbox() {
  start
  double_click_icon
  box=$(timeout "$deadline" xdotool search --sync --name '^DOSBox' | head -n 1) || fail "no DOSBox window"
  wait_for '[ -f "$ran" ]' "GO.BAT did not run"
  [ "$box" != "$wid" ] || fail "DOSBox ran in the launcher's window"
  wait_for key_to_dosbox "DOSBox did not close"
  wait_for '[ "$(xdotool search --onlyvisible --name "^iconbook - One$" | head -n 1)" = "$wid" ]' \
    "the desk did not come back in its window"
  # Drawn again, not dimmed: the line under the menu bar is black, the desk white.
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  wait_for '[ "$("$probe" pixels $((X + 300)) $((Y + 16)))" = 000000 ]' "the desk was not drawn again"
  wait_for '[ "$("$probe" pixels $((X + 400)) $((Y + 400)))" = ffffff ]' "the desk stayed dimmed"

  kill -TERM "$cycle"
  wait "$cycle" || fail "iconbook did not end cleanly"
  cycle=""
}

case=dosbox-window
ran=$games/RAN.TXT
run_go_in_dosbox

case=dos-desk-window
mkdir -p "$work/dos/GAMES"
cp "$games/GO.BAT" "$work/dos/GAMES/"
printf '[autoexec]\nmount c "%s"\n' "$work/dos" > "$desk/dosbox.conf"
printf 'One\r\n{\r\ngame.pic\r\n[\r\n100\r\n100\r\ngo\r\nC:\\GAMES\r\n]\r\n}\r\n' > "$desk/book.dat"
ran=$work/dos/GAMES/RAN.TXT
run_go_in_dosbox
echo passed
