#!/usr/bin/env bash
# Full screen in the real window under Xvfb, on a bare X server (a kiosk, a machine that only
# runs the launcher) and with a window manager (openbox): F11 and Alt+Enter make the window
# cover the screen, the desk scaled by the largest whole number that fits and centred, its menu
# bar seen in a shot of the screen; the second press brings back the size and the place. A DOS
# program started meanwhile runs in DOSBox at full screen too, and the launcher comes back full
# screen after it.
# Usage: full_screen_test.sh BIN_DIR X11_PROBE
set -euo pipefail
bin=$1
probe=$(realpath "$2")
export SDL_AUDIODRIVER=dummy
# A directory DOSBox reaches by its own name.
work=$(mktemp -d /tmp/ibXXXXXX)
source "$(dirname "$0")/common.sh"
export HOME=$work
manager=""
extra_cleanup() { [ -n "$manager" ] && kill "$manager" 2> /dev/null || true; }
wait_for() {
  local end=$((SECONDS + deadline))
  until eval "$1"; do
    if [ "$SECONDS" -ge "$end" ]; then
      "$probe" shot "$work/screen.ppm" 2> /dev/null && cp "$work/screen.ppm" "/tmp/full-screen-$case.ppm"
      fail "$2 (the screen is in /tmp/full-screen-$case.ppm)"
    fi
    sleep 0.05
  done
}
# Now and then openbox cannot open a display that takes every other client ("Failed to open the
# display"): it is started again.
start_manager() {
  openbox > "$work/openbox.log" 2>&1 &
  manager=$!
}
manager_runs() {
  "$probe" window-manager && return
  alive "$manager" || start_manager
  return 1
}
geometry() { xdotool getwindowgeometry "$wid" | awk '/Position/ {p=$2} /Geometry/ {g=$2} END {print p " " g}'; }
pixel() { "$probe" pixels "$1" "$2"; }

# 1280 x 1000: the window opens at scale 1 (room is kept for a frame), while full screen fits
# the desk at scale 2, 1280 x 960, from (0, 20).
full_desk_shown() {
  # The line under the top row (desk y 16, two pixels at scale 2) black, the desk below white,
  # at the screen's left edge where the window alone never reaches.
  [ "$(pixel 100 52)" = 000000 ] && [ "$(pixel 100 60)" = ffffff ] && [ "$(pixel 1270 900)" = ffffff ]
}

games=$work/games
mkdir -p "$games"
printf '@echo off\r\necho ran > RAN.TXT\r\npause\r\n' > "$games/GO.BAT"

for wm in none openbox; do
  for keys in F11 alt+Return; do
    case="$wm, $keys"
    start_xvfb 1280x1000x24
    if [ "$wm" = openbox ]; then
      start_manager
      wait_for manager_runs "openbox did not start"
    fi
    desk=$work/desk-$wm-$keys
    mkdir -p "$desk"
    cp "$bin"/desk/*.pic "$bin"/desk/jot.mnu "$desk/"
    printf 'One\r\n{\r\ngame.pic\r\n[\r\n100\r\n100\r\ngo\r\n%s\r\n]\r\n}\r\n' "$(dos "$games")" > "$desk/book.dat"
    rm -f "$games/RAN.TXT"
    "$bin/iconbook" "$desk" > "$work/log" 2>&1 &
    cycle=$!
    wid=$(timeout "$deadline" xdotool search --sync --onlyvisible --name '^iconbook - One$' | head -n 1) || fail "no window"
    # The launcher has drawn its desk and sleeps: its start is done.
    wait_for 'sleeps_idle "$cycle"' "the launcher did not settle on its desk"
    before=$(geometry)
    xdotool mousemove 640 500
    xdotool key "$keys"
    wait_for '[ "$(geometry)" = "0,0 1280x1000" ]' "the window does not cover the screen: $(geometry)"
    wait_for full_desk_shown "the desk is not shown whole at scale 2 with its menu bar"

    # A DOS program from full screen: DOSBox covers the screen too, so no part of the launcher's
    # dimmed desk is seen at the corner.
    xdotool mousemove 220 240 click --repeat 2 --delay 80 1
    wait_for '[ -f "$games/RAN.TXT" ]' "GO.BAT did not run"
    wait_for '[ "$(pixel 40 100)" = 000000 ]' "DOSBox is not full screen"
    key_to_dosbox() {
      local now
      now=$(xdotool search --name '^DOSBox' 2> /dev/null | head -n 1) || return 0
      [ -n "$now" ] || return 0
      xdotool key --window "$now" space 2> /dev/null || true
      return 1
    }
    wait_for key_to_dosbox "DOSBox did not close"
    wait_for full_desk_shown "the launcher did not come back full screen"

    xdotool mousemove 640 500
    xdotool key "$keys"
    wait_for '[ "$(geometry)" = "$before" ]' "the window did not come back to $before: $(geometry)"
    kill -TERM "$cycle"
    wait "$cycle" || fail "iconbook did not end cleanly"
    cycle=""
    extra_cleanup
    manager=""
    kill "$XVFB_PID" 2> /dev/null || true
    wait "$XVFB_PID" 2> /dev/null || true
  done
done
echo passed
