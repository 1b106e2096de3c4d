#!/usr/bin/env bash
# Touch and the kiosk in the real window. Xvfb has no input devices but the core pointer and
# keyboard (XTEST), so it cannot offer a touch screen: the test runs Xorg instead, with its dummy
# display and its inputtest driver as a touch screen, fed by touch-feeder (XI2 touch events, which
# SDL reports as fingers). A tap starts the icon's program, a press moved drags the icon, a long
# press opens the icon's menu. Then the desk made a kiosk (a line in iconbook.conf): full screen
# without decorations, its close button, Ctrl+Z, a drag, a long press and a dropped file change
# nothing, book.dat stays as it was, and Ctrl+Alt+End ends it with status 0.
# Usage: touch_kiosk_test.sh BIN_DIR X11_PROBE TOUCH_FEEDER
set -euo pipefail
bin=$1
probe=$2
feeder=$3
source "$(dirname "$0")/common.sh"
# Polls the command until it succeeds, for at most SECONDS; false when it never does. The limits
# are generous: the launcher runs with sanitizers, on a machine that may be loaded.
within() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.05
  done
}
xorg=/usr/lib/xorg/Xorg
[ -x "$xorg" ] && [ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] ||
  { echo "Xorg and its dummy driver are not installed (tools/install-deps.sh test)" >&2; exit 1; }

case=xorg
cat > "$work/xorg.conf" << CONF
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 16384
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 1000 800
  EndSubSection
EndSection
Section "InputDevice"
  Identifier "touch"
  Driver "inputtest"
  Option "SocketPath" "$work/touch.socket"
  Option "DeviceType" "Touch"
  Option "TouchCount" "2"
EndSection
Section "ServerLayout"
  Identifier "layout"
  Screen "screen"
  InputDevice "touch"
EndSection
CONF
mkfifo "$work/display"
"$xorg" -config "$work/xorg.conf" -displayfd 3 -noreset -nolisten tcp -novtswitch -sharevts \
  -logfile "$work/xorg.log" 3> "$work/display" > /dev/null 2>&1 &
XVFB_PID=$! # ended with the test, as common.sh ends its X server
read -r -t 60 number < "$work/display" || fail "Xorg did not start: $(tail -5 "$work/xorg.log")"
export DISPLAY=":$number"
within 60 test -S "$work/touch.socket" || fail "the touch screen has no socket: $(tail -5 "$work/xorg.log")"
eval "$(xdotool getdisplaygeometry --shell)"
screen_width=$WIDTH
screen_height=$HEIGHT
mkfifo "$work/finger"
"$feeder" "$work/touch.socket" "$screen_width" "$screen_height" < "$work/finger" > "$work/finger.log" &
finger_pid=$!
exec 5> "$work/finger" # the driver serves one client: the feeder stays connected to the end
extra_cleanup() { exec 5>&- || true; kill "$finger_pid" 2> /dev/null || true; }
fed=0
taken() { [ "$(grep -c ok "$work/finger.log")" -ge "$fed" ]; }
# finger down|move|up X Y, at a point of the desk; returns once the server has handled it.
finger() {
  echo "$1 $((X + $2)) $((Y + $3))" >&5
  fed=$((fed + 1))
  within 30 taken || fail "the touch screen did not take '$*'"
}
until_file() { within 60 test -e "$1" || fail "$2"; }
text() { "$probe" cells "$X" "$Y" "$@" | sed 's/^ *//; s/ *$//'; }
# The rows of the screen that show the text.
shows() {
  for row in $(seq 1 30); do text "$row" 1 80 | grep -q "$1" && return 0; done
  return 1
}
until_shown() { within 60 shows "$1" || fail "$2"; }
# Page One shown: its title, or in its place the note of the icon the pointer rests on (the
# pointer stays where the last touch left it, often on the icon).
one_shown() { shows "One" || shows "tap.sh in "; }
until_one() { within 60 one_shown || fail "$1"; }
until_gone() { within 60 not shows "$1" || fail "$2"; }
not() { ! "$@"; }

desk=$work/desk
mkdir -p "$desk"
cp "$bin"/desk/*.pic "$bin/desk/jot.mnu" "$desk/"
printf '#!/bin/sh\ntouch "%s/tapped"\n' "$work" > "$work/tap.sh"
chmod +x "$work/tap.sh"
printf 'One\r\n{\r\nmusic.pic\r\n[\r\n100\r\n100\r\ntap.sh\r\n%s\r\n]\r\n}\r\nTwo\r\n{\r\n}\r\n' \
  "$(dos "$work")" > "$desk/book.dat"
printf '1\r\n' > "$desk/cpg.~~"
# The window's place and size now.
window_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  window_x=$X window_y=$Y window_width=$WIDTH window_height=$HEIGHT
}
covers_screen() {
  window_geometry
  [ "$window_width" = "$screen_width" ] && [ "$window_height" = "$screen_height" ] &&
    [ "$window_x" = 0 ] && [ "$window_y" = 0 ]
}
# start [kiosk]: the launcher on the desk, once its window shows the desk; a kiosk's window once
# it covers the screen (it is shown first, then made full screen).
start() {
  "$bin/iconbook" "$desk" > "$work/log" 2>&1 &
  cycle=$!
  wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^iconbook' | head -n 1) || fail "no window"
  if [ "${1:-}" = kiosk ]; then
    within 60 covers_screen ||
      fail "the kiosk's window is ${window_width}x$window_height at $window_x,$window_y, not the whole ${screen_width}x$screen_height screen"
  fi
  window_geometry
  # The desk is centred in the window at a whole scale (1 on this screen): its text is read there.
  X=$((window_x + (window_width - 640) / 2))
  Y=$((window_y + (window_height - 480) / 2))
  until_one "the desk is not drawn"
}

case="a press moved drags the icon"
start
# Fed as fast as the server takes it, the press, its moves and the lift may all reach the
# launcher before it reads the first of them (it is busy with its start, or the machine is):
# the drag starts where the finger came down all the same.
finger down 110 110
for step in 20 40 60 80 100; do finger move $((110 + step)) $((110 + step)); done
finger up 210 210
xdotool key Next
within 60 grep -q '^ 200 ' "$desk/book.dat" ||
  fail "the dragged place is not saved: $(tr '\r\n' '  ' < "$desk/book.dat")"
xdotool key Prior
until_one "PgUp did not come back to One"

case="a long press opens the icon's menu"
finger down 210 210
sleep 2 # the press itself, held still well past a long press
finger up 210 210
until_shown "Move to Page" "no icon menu after a long press"
shows "Remove" || fail "the icon menu has no Remove"
xdotool key Escape
until_gone "Move to Page" "Esc did not close the icon menu"

case="a tap starts the icon's program"
finger down 210 210
finger up 210 210
until_file "$work/tapped" "the tap started nothing"
# The launcher comes back on its page, in the same window, once the dimmed "Running" view is gone
# (a touch before that belongs to no start).
until_gone Running "the running view stayed"
until_one "the desk did not come back"

kill -TERM "$cycle"
wait "$cycle" || fail "iconbook ended with status $?"
cycle=""

case="the kiosk refuses every edit"
printf 'kiosk\n' > "$desk/iconbook.conf"
cp "$desk/book.dat" "$work/book.before"
start kiosk
top=$(text 1 1 30)
case $top in *Icon*) fail "the kiosk shows the Icon menu: '$top'" ;; esac
"$probe" close "$wid"
xdotool key ctrl+z ctrl+y ctrl+Next
finger down 210 210
sleep 2 # a long press
finger up 210 210
finger down 210 210
finger move 300 300
finger up 300 300
# The mouse's drag comes after the touches: a touch begun just after a press made with XTEST is
# at times delivered by the X server as the pointer's, and its end lost (Xorg's doing, with no
# launcher: seen with a bare SDL window too).
xdotool mousemove $((X + 210)) $((Y + 210)) mousedown 3 mousemove $((X + 400)) $((Y + 300)) mouseup 3
printf '#!/bin/sh\n' > "$work/dropped.sh"
chmod +x "$work/dropped.sh"
"$probe" drop "$wid" $((X + 300)) $((Y + 300)) "$work/dropped.sh" || true
# Still there, and taking the keys it offers: PgDn turns the page.
xdotool key Next
until_shown "Two" "the kiosk did not turn the page after the close and the edits"
shows "Move to Page" && fail "the kiosk opened the icon menu"
cmp -s "$desk/book.dat" "$work/book.before" || fail "the kiosk wrote the book: $(tr '\r\n' '  ' < "$desk/book.dat")"
xdotool key ctrl+alt+End
within 60 not alive "$cycle" || fail "Ctrl+Alt+End did not end the kiosk"
wait "$cycle" || fail "the kiosk ended with status $?"
cycle=""
cmp -s "$desk/book.dat" "$work/book.before" || fail "the kiosk wrote the book at its end"
echo "touch and kiosk in the window: tap, drag, long press; the kiosk refused every edit"
