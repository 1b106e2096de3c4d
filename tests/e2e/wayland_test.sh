#!/usr/bin/env bash
# The real window on a real Wayland compositor: sway, headless with its software renderer, as
# a machine without a GPU has it, and no X server (DISPLAY unset, so the launcher takes
# Wayland itself). The desk shows whether the window asks for its own surface (which Wayland
# does not give it) or for a renderer; keys, typed text, full screen, the pointer's rest,
# clicks and the wheel act; a file dragged from another window and dropped becomes an icon
# where it fell; a second start brings the first window to the front.
# Screenshots are grim's, read back by their pixels and text cells. The keys and the pointer
# are wayvnc's, a keyboard and a pointer it keeps in the seat for the whole run as a machine's
# own stay (the headless seat has none), driven through its socket as a VNC viewer would. A
# keyboard that comes and goes with each key (wtype's) reaches SDL after its key, and crashes
# SDL 2.26: at once when the key is still down as the keyboard comes, and a window shown later
# when it left the seat without one. sway's own pointer commands (swaymsg seat cursor) move
# nothing while a button is held, so they drag nothing.
# sway refuses to run as root: run as root, the test runs it as the user nobody.
# With ICONBOOK_E2E_SHOTS=DIR, each case leaves grim's PNG shots there to look at.
# Usage: wayland_test.sh BIN_DIR WAYLAND_PROBE
set -euo pipefail
bin=$1
probe=$2
source "$(dirname "$0")/common.sh"
shots=${ICONBOOK_E2E_SHOTS:-}
for tool in sway swaymsg grim wayvnc jq; do
  command -v "$tool" > /dev/null || { echo "FAIL: $tool is missing (tools/install-deps.sh test installs it)" >&2; exit 1; }
done

# The compositor's side: its own directory, which its user (nobody, when we are root) owns.
compositor=""
vnc=""
extra_cleanup() {
  [ -n "${cover:-}" ] && kill -KILL "$cover" 2> /dev/null || true
  [ -n "$vnc" ] && kill "$vnc" 2> /dev/null || true
  [ -n "$compositor" ] && kill "$compositor" 2> /dev/null || true
}
chmod 711 "$work"
runtime=$work/runtime
mkdir -m 700 "$runtime"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody:nogroup "$runtime"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
# One output the launcher fits at scale 1, no borders, windows in tabs: the one in front is the
# one shown, and a drag's source floats over the desk. A window asking to be activated (a
# second start) is given the focus, as a desktop does for the window its user started.
cat > "$runtime/config" << 'CONFIG'
xwayland disable
output HEADLESS-1 resolution 1280x800
default_border none
default_floating_border none
workspace_layout tabbed
focus_on_window_activation focus
for_window [title="^drag source$"] floating enable, move absolute position 0 0
CONFIG
chmod 644 "$runtime/config"
env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
  WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 "${as_user[@]}" sway -c "$runtime/config" \
  > "$work/sway.log" 2>&1 &
compositor=$!
export XDG_RUNTIME_DIR=$runtime
unset DISPLAY SDL_VIDEODRIVER WAYLAND_DISPLAY
for _ in $(seq 200); do
  socket=$(ls "$runtime" | grep -m 1 '^wayland-[0-9]*$' || true)
  SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock 2> /dev/null | head -n 1 || true)
  [ -n "$socket" ] && [ -n "$SWAYSOCK" ] && swaymsg -s "$SWAYSOCK" -t get_version > /dev/null 2>&1 && break
  alive "$compositor" || break
  sleep 0.1
done
[ -n "$socket" ] && [ -n "$SWAYSOCK" ] || { cat "$work/sway.log" >&2; echo "FAIL: sway did not start" >&2; exit 1; }
export WAYLAND_DISPLAY=$socket SWAYSOCK
wayvnc -u "$work/vnc" > "$work/vnc.log" 2>&1 &
vnc=$!
# Its keyboard and pointer in the seat (capabilities 3), and its socket, to type on.
seat_ready() { [ -S "$work/vnc" ] && [ "$(swaymsg -t get_seats | jq '.[0].capabilities')" = 3 ]; }
for _ in $(seq 200); do seat_ready && break; sleep 0.1; done
seat_ready || { cat "$work/vnc.log" >&2; echo "FAIL: wayvnc gave the seat no keyboard and pointer" >&2; exit 1; }

mkdir -p "$work/bin" "$work/files" "$work/config"
# The desktop's opener, our own: notes what it was asked to open.
printf '#!/bin/sh\necho "$@" > "%s/opened"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
echo notes > "$work/files/notes.txt"

# Starts iconbook on a desk of the sample's pictures and menus and two pages, the first (TITLE,
# One by default) with one icon at (100, 100); waits for its window to come to the front, and
# sets dx, dy to where the desk's top-left pixel is on the screen.
start() {
  local title=${1:-One}
  desk=$work/$case
  mkdir -p "$desk"
  cp "$bin"/desk/*.pic "$bin/desk/jot.mnu" "$desk/"
  printf '%s\r\n{\r\nmusic.pic\r\n[\r\n100\r\n100\r\nmark\r\nC:\\\r\n]\r\n}\r\nTwo\r\n{\r\n}\r\n' "$title" \
    > "$desk/book.dat"
  printf '1\r\n' > "$desk/cpg.~~"
  # No Pictures directory: F12 writes into the home.
  mkdir -p "$work/home"
  HOME=$work/home XDG_CONFIG_HOME=$work/config PATH=$work/bin:$PATH "$bin/iconbook" "$desk" \
    > "$work/log" 2>&1 &
  cycle=$!
  find_desk "iconbook - $title"
}
# Waits for the window named NAME to be in front, and the desk it shows fitted into it.
find_desk() {
  local rect=""
  for _ in $(seq 200); do
    rect=$(swaymsg -t get_tree | jq -r --arg name "$1" \
      '.. | select(.focused? == true and .name == $name) | "\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height)"')
    [ -n "$rect" ] && break
    alive "$cycle" || fail "the launcher ended"
    sleep 0.1
  done
  [ -n "$rect" ] || fail "no window '$1' in front: $(swaymsg -t get_tree | jq -c '[.. | .name? // empty]')"
  set -- $rect
  local scale=$(($3 / 640 < $4 / 480 ? $3 / 640 : $4 / 480))
  [ "$scale" -eq 1 ] || fail "the window is $3 x $4, the test reads the desk at scale 1"
  dx=$(($1 + ($3 - 640) / 2))
  dy=$(($2 + ($4 - 480) / 2))
}
stop() {
  kill -TERM "$cycle"
  wait "$cycle" || fail "iconbook ended with status $?"
  cycle=""
}
take_shot() {
  grim -t ppm "$work/shot.ppm"
  [ -z "$shots" ] || grim "$shots/wayland-$case-$1.png"
}
# The text of cells FIRST to LAST of a row of the desk in the last shot, without the blanks
# around it.
text() { "$probe" cells "$work/shot.ppm" "$dx" "$dy" "$@" | sed 's/^ *//; s/ *$//'; }
# A message box's line, without the frame's lines read as '?' on either side.
message() { text 15 1 80 | sed -E 's/^\? +//; s/ +\?+$//'; }
# Waits up to 10 s for the reading (a command and its arguments) to give WANT.
expect() {
  local want=$1 what=$2 got=""
  shift 2
  for _ in $(seq 100); do
    take_shot "$case"
    got=$("$@")
    [ "$got" = "$want" ] && return
    sleep 0.1
  done
  fail "$what: '$got', expected '$want'"
}
top_row() { text 1 36 80; }
# Whether the 32 x 32 box at (X, Y) of the desk holds a pixel that is not white (read every
# other pixel of every other row).
inked() {
  local points=() x y
  for y in $(seq "$2" 2 $(($2 + 31))); do
    for x in $(seq "$1" 2 $(($1 + 31))); do points+=($((dx + x)) $((dy + y))); done
  done
  local count
  count=$("$probe" pixels "$work/shot.ppm" "${points[@]}" | grep -vc ffffff || true)
  echo "$((count > 0 ? 1 : 0)) inked"
}
# The pointer's states at points of the desk: "X,Y,BUTTONS" (1 the left, 4 the right, 8 and
# 16 the wheel up and down).
pointer() {
  local states=() state x y held
  for state in "$@"; do
    IFS=, read -r x y held <<< "$state"
    states+=("$((dx + x)),$((dy + y)),$held")
  done
  "$probe" pointer "$work/vnc" "${states[@]}" || fail "the pointer's states $* were not sent"
}
at() { pointer "$1,$2,0"; }
click_at() { pointer "$1,$2,0" "$1,$2,1" "$1,$2,0"; }
keys() { "$probe" keys "$work/vnc" "$@" || fail "keys $* were not sent"; }
# Away from what is read, over the black around the desk.
rest_pointer() { "$probe" pointer "$work/vnc" 5,795,0 || fail "the pointer did not move"; }

for present in surface texture; do
  export ICONBOOK_PRESENT=$present
  case=shown-$present
  start
  rest_pointer
  expect One "the page title, drawn through the $present path" top_row
  [ "$("$probe" pixels "$work/shot.ppm" $((dx + 300)) $((dy + 16)))" = 000000 ] ||
    fail "no line under the top row"
  stop
done
unset ICONBOOK_PRESENT

case=keys
start
keys F1
expect "On the desk" "the help, after F1" text 2 7 30
keys Escape
expect "" "the desk after Escape" text 3 7 30
# Typed text finds an icon; named keys turn the pages.
keys text:mar
expect "Find: mar" "the find line, after typing" top_row
keys Escape Right
expect Two "the page after Right" top_row
keys Left
expect One "the page after Left" top_row
# F12's screenshot, into the home (no Pictures directory here), and the top row says where.
saved() { top_row | grep -c '^Saved .*iconbook-[0-9-]*\.png$'; }
keys F12
expect 1 "F12's note on the top row" saved
ls "$work/home"/iconbook-*.png > /dev/null 2>&1 || fail "no screenshot in the home"
! ls "$desk"/iconbook-*.png > /dev/null 2>&1 || fail "F12 wrote into the desk"
stop

case=full-screen
start
# F11 asks the compositor for full screen, and again for the window as it was.
mode() { swaymsg -t get_tree | jq -r '.. | select(.name? == "iconbook - One") | .fullscreen_mode'; }
keys F11
expect 1 "the window's full-screen mode after F11" mode
find_desk "iconbook - One"
expect One "the page title in full screen" top_row
keys F11
expect 0 "the window's full-screen mode after the second F11" mode
find_desk "iconbook - One"
expect One "the page title back in the window" top_row
stop

case=pointer
start
# Resting on the icon shows what it runs; the flip button and the wheel turn the pages.
at 110 110
expect 'mark in C:\' "the top row with the pointer on the icon" top_row
click_at 264 8
rest_pointer
expect Two "the page after the flip button" top_row
pointer 400,300,0 400,300,8 400,300,0
rest_pointer
expect One "the page after the wheel up" top_row
pointer 400,300,16 400,300,0
expect Two "the page after the wheel down" top_row
pointer 400,300,8 400,300,0
expect One "the page after the wheel up again" top_row
# The right button drags the icon 150 pixels to the right: its picture is drawn there and no
# longer at its old place, and the shutdown saves the place.
pointer 110,110,0 110,110,4 160,110,4 210,110,4 260,110,4 260,110,0
rest_pointer
expect "0 inked" "the icon's old place after the drag" inked 100 100
expect "1 inked" "the icon's new place after the drag" inked 250 100
stop
grep -q "^ 250 " "$desk/book.dat" || fail "the dragged place was not saved: $(cat "$desk/book.dat")"

case=drop
start
# A file dragged from another client's window, which floats at the screen's top-left corner,
# and dropped at (300, 200) of the desk.
"$probe" drag "$work/files/notes.txt" > "$work/drag.out" &
dragger=$!
shown() { "$probe" pixels "$work/shot.ppm" 60 60; }
expect 336699 "the colour of the drag's window" shown
"$probe" pointer "$work/vnc" 60,60,0 60,60,1 || fail "the pointer did not press the drag's window"
pointer 250,150,1 300,200,1
# The button is let go once the desk takes the files, as a user sees the pointer say so.
for _ in $(seq 100); do grep -qx accepted "$work/drag.out" && break; sleep 0.1; done
grep -qx accepted "$work/drag.out" || fail "the desk would not take the dragged file"
pointer 300,200,0
wait "$dragger" || fail "the launcher did not take the dragged file"
expect "Add an icon for notes.txt?" "the question" message
keys Return
for _ in $(seq 100); do grep -q "xdg-open $work/files/notes.txt" "$desk/book.dat" && break; sleep 0.1; done
grep -q "^$work/bin/xdg-open $work/files/notes.txt" "$desk/book.dat" || fail "book.dat is: $(cat "$desk/book.dat")"
# The icon lies where it fell, its picture centred there: opened by a double click.
pointer 300,200,1 300,200,0 300,200,1 300,200,0
for _ in $(seq 100); do [ -e "$work/opened" ] && break; sleep 0.1; done
[ "$(cat "$work/opened" 2> /dev/null)" = "$work/files/notes.txt" ] || fail "the dropped icon did not open the file: $(tr -d "\r" < "$desk/book.dat" | tr "\n" " ")"
stop

case=second-start
start
first=$desk
first_cycle=$cycle
# Another window comes in front: a launcher on a desk of its own, titled Cover.
case=cover
start Cover
cover=$cycle
expect Cover "the cover in front" top_row
case=second-start
cycle=$first_cycle
desk=$first
status=0
timeout 20 "$bin/iconbook" "$desk" > "$work/second.log" 2>&1 || status=$?
[ "$status" = 0 ] || fail "the second start ended with status $status: $(cat "$work/second.log")"
grep -qF "iconbook: the desk $desk is shown already: its window is brought to the front" "$work/second.log" ||
  fail "the second start said: $(cat "$work/second.log")"
# sway takes the window's request at once: the focus is on it.
find_desk "iconbook - One"
# sway 1.7 (Debian 12's) puts an activated window in front on the screen only with its next
# change of the layout: a user's next touch of the mouse shows it, and so the test's.
echo "note (second-start): sway 1.7 shows the window brought to the front at the next input; the pointer moves first" >&2
rest_pointer
at 400 300
expect One "the first launcher in front after the second start" top_row
kill -TERM "$cover"
wait "$cover" || fail "the cover ended with status $?"
cover=""
stop
echo passed
