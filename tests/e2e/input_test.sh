#!/usr/bin/env bash
# Input in the real window under Xvfb, with real xdotool clicks and keys: Icon > "Add an Icon",
# a mouse click on OK in the picture list, then the program and the directory typed, puts the
# icon in book.dat, and so does a click on Yes before the prompts, accented letters and Greek
# typed as well; SIGTERM (SIGHUP, SIGINT) while a message box, a list, a text prompt or a drag is
# open ends the launcher, the dragged place saved, and the cycle with status 0. How soon it ends
# (the promise is half a second) is measured by bench/close_latency.sh; here the limit is one a
# loaded machine cannot reach.
# The window's close button does the same inside a list.
# Usage: input_test.sh BIN_DIR X11_PROBE
set -euo pipefail
bin=$1
probe=$2
source "$(dirname "$0")/common.sh"

start_xvfb 1000x800x24
# The letters typed below that the X server's keyboard lacks get keys of their own, so that
# xdotool never remaps a key while the launcher may still be reading one (the launcher then read
# the next letter's, or none).
"$probe" map-keys 'Música ñ Ωμέγα' || fail "no keys for the letters to type"
# "DOS Shell" opens the shell in this terminal, which notes a TERM and waits.
cat > "$work/terminal" << 'TERMINAL'
#!/bin/sh
trap 'echo TERM > "$(dirname "$0")/terminal-got"; exit 0' TERM
sleep 60 &
wait
TERMINAL
chmod +x "$work/terminal"

# Menus of our own, so the places pressed below do not depend on the sample's menus:
# "Icon" is the third title (x 136 to 199); its items start at y = 24.
menus='3\r\nFile\r\n2\r\nExit\r\nDOS Shell\r\nPage\r\n1\r\nAdd a Page\r\nIcon\r\n2\r\nAdd an Icon\r\nAlter an Icon'"'"'s Properties\r\n'

# Starts iconbook on a desk of one page with one icon at (100, 100).
start() {
  desk=$work/$case
  mkdir -p "$desk"
  cp "$bin"/desk/*.pic "$desk/"
  printf "$menus" > "$desk/jot.mnu"
  # A desk whose user was told once already what these menus lack.
  cp "$bin/desk/jot.mnu" "$desk/jot.new"
  printf 'One\r\n{\r\nmusic.pic\r\n[\r\n100\r\n100\r\nmark\r\nC:\\\r\n]\r\n}\r\n' > "$desk/book.dat"
  printf '1\r\n' > "$desk/cpg.~~"
  # A background job of a script starts with SIGINT ignored; iconbook keeps what it inherits.
  TERMINAL=$work/terminal env --default-signal=INT "$bin/iconbook" "$desk" > "$work/log" 2>&1 &
  cycle=$!
  wid=$(timeout "$deadline" xdotool search --sync --onlyvisible --name '^iconbook' | head -n 1) || fail "no window"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  wait_text 1 One
}
at() { xdotool mousemove $((X + $1)) $((Y + $2)); }
click_at() {
  at "$1" "$2"
  xdotool click 1
}
# Whether the icon's picture (music.pic) is drawn with its top left corner at (x, y).
icon_at() {
  [ "$(colour $(($1 + 12)) $(($2 + 12)))" != ffffff ] && [ "$(colour $(($1 + 12)) $(($2 + 20)))" != ffffff ] &&
    [ "$(colour $(($1 + 6)) $(($2 + 24)))" != ffffff ]
}
# The right button drags the icon from (110, 110) by (90, 90): the first move once the launcher
# holds the press (a move before would be its grab), each step then once it has drawn the one
# before (a release that came with the last move would leave the icon a step short); "held"
# keeps the button down.
drag_icon() {
  at 110 110
  pressed "$cycle" 3
  for step in 30 60 90; do
    at $((110 + step)) $((110 + step))
    wait_until "the icon dragged to ($((100 + step)), $((100 + step)))" icon_at $((100 + step)) $((100 + step))
  done
  [ "${1:-}" = held ] || xdotool mouseup 3
}
# Icon, then "Add an Icon": the list of pictures.
open_add_icon() {
  click_at 167 8
  wait_text 2 "Add an Icon"
  click_at 140 24
  wait_text 9 calc.pic
}
# OK in the picture list (the first picture, calc.pic): the program's prompt.
choose_picture() {
  click_at 290 301
  wait_text 15 "What program will this icon start?"
}

book_holds() { grep -q "$1" "$desk/book.dat"; }

case=add-an-icon-by-mouse
start
open_add_icon
choose_picture
type_text 17 'prog -x'
xdotool key Return
wait_text 15 "What is the search path for this program?"
type_text 17 'C:\TOOLS'
xdotool key Return
wait_text 15 "does not exist. Use it anyway?"
xdotool key Return # there is no C:\TOOLS: use it anyway
wait_text 15 "Are you sure?"
click_at 285 256 # Yes
wait_until "the icon in book.dat" book_holds '^prog -x'
expected=$(printf 'One\r\n{\r\ncalc.pic\r\n[\r\n 100 \r\n 100 \r\nprog -x\r\nC:\\TOOLS\r\n]\r\nmusic.pic\r\n[\r\n100\r\n100\r\nmark\r\nC:\\\r\n]\r\n}\r')
[ "$(cat "$desk/book.dat")" = "$expected" ] || fail "book.dat is: $(od -c "$desk/book.dat" | head -20)"
kill -TERM "$cycle"
wait "$cycle" || fail "iconbook ended with status $?"
cycle=""

# The same after a click on Yes: "Alter an Icon's Properties", OK on the only icon, Yes, then the
# new program and directory typed over the icon's own, which the prompts start with.
case=alter-an-icon-by-mouse
start
click_at 167 8
wait_text 2 "Add an Icon" # the menu's first item: the menu is open
click_at 140 40
wait_text 8 music.pic
click_at 290 301
wait_text 15 "Are you sure?"
click_at 285 256 # Yes
wait_text 15 "What program will this icon start?"
type_text 17 newprog
xdotool key Return
wait_text 15 "What is the search path for this program?"
type_text 17 'C:\NEW'
xdotool key Return
wait_text 15 "does not exist. Use it anyway?"
xdotool key Return # there is no C:\NEW: use it anyway
wait_until "the altered icon in book.dat" book_holds '^newprog'
expected=$(printf 'One\r\n{\r\nmusic.pic\r\n[\r\n 100 \r\n 100 \r\nnewprog\r\nC:\\NEW\r\n]\r\n}\r')
[ "$(cat "$desk/book.dat")" = "$expected" ] || fail "book.dat is: $(od -c "$desk/book.dat" | head -20)"
kill -TERM "$cycle"
wait "$cycle" || fail "iconbook ended with status $?"
cycle=""

# Accented letters and other scripts typed by xdotool reach the prompt as the keyboard's layout
# gives them, and the book keeps them as UTF-8.
case=add-an-icon-in-spanish
start
open_add_icon
choose_picture
type_text 17 'echo Música ñ Ωμέγα'
xdotool key Return
wait_text 15 "What is the search path for this program?"
type_text 17 'C:\Música'
xdotool key Return
wait_text 15 "does not exist. Use it anyway?"
xdotool key Return # there is no C:\Música: use it anyway
wait_text 15 "Are you sure?"
click_at 285 256 # Yes
wait_until "the icon in book.dat" book_holds '^echo M'
grep -q "$(printf '^echo M\xc3\xbasica \xc3\xb1 \xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1\r$')" "$desk/book.dat" ||
  fail "book.dat is: $(od -c "$desk/book.dat" | head -20)"
grep -q "$(printf '^C:\\\\M\xc3\xbasica\r$')" "$desk/book.dat" ||
  fail "book.dat is: $(od -c "$desk/book.dat" | head -20)"
kill -TERM "$cycle"
wait "$cycle" || fail "iconbook ended with status $?"
cycle=""

# Sends the signal (TERM by default) to iconbook, or presses the window's close button, and
# expects the launcher to end (within 5 s) and the cycle with status 0, with the page saved:
# the icon where the drag put it, cpg.~~ written.
term_ends_it() {
  local signal=${1:-TERM} launcher sent now status=0
  # The launcher is the cycle's child, or the cycle itself when it runs the launcher inside.
  launcher=$(pgrep -P "$cycle" | head -n 1 || true)
  [ -n "$launcher" ] || launcher=$cycle
  sent=$(date +%s%N)
  if [ "$signal" = close-button ]; then "$probe" close "$wid"; else kill "-$signal" "$cycle"; fi
  while alive "$launcher"; do
    now=$(date +%s%N)
    [ $((now - sent)) -le 5000000000 ] || fail "the launcher still ran $(((now - sent) / 1000000)) ms after the $signal"
    sleep 0.01
  done
  now=$(date +%s%N)
  echo "$case: the launcher ended $(((now - sent) / 1000000)) ms after the $signal"
  wait_until "the cycle's end after the launcher's" gone "$cycle"
  wait "$cycle" || status=$?
  cycle=""
  [ "$status" -eq 0 ] || fail "iconbook ended with status $status"
  grep -q "^ 190 " "$desk/book.dat" || fail "the dragged place was not saved: $(tr '\r\n' '  ' < "$desk/book.dat")"
  grep -q "^mark" "$desk/book.dat" || fail "the icon's program changed"
  [ "$(cat "$desk/cpg.~~")" = "$(printf ' 1 \r')" ] || fail "cpg.~~ holds '$(cat "$desk/cpg.~~")'"
  [ ! -e "$desk/execute.bat" ] || fail "execute.bat was written"
}

# File, then its first item.
open_file_menu() {
  click_at 39 8
  wait_text 2 Exit
}

case=term-in-message-box
start
drag_icon
open_file_menu
click_at 12 24 # Exit: "Are you sure you want to exit?"
wait_text 15 "Are you sure you want to exit?"
term_ends_it

case=term-in-list
start
drag_icon
open_add_icon
term_ends_it

case=term-in-text-prompt
start
drag_icon
open_add_icon
choose_picture
type_text 17 half
term_ends_it

case=term-in-drag
start
drag_icon held
term_ends_it
xdotool mouseup 3

# While the shell runs, the signal is passed on to it, and the launcher then closes.
terminal_runs() { pgrep -f "$work/terminal" > /dev/null; }
case=term-in-dos-shell
start
drag_icon
open_file_menu
click_at 12 40
wait_until "the shell's terminal" terminal_runs
term_ends_it
[ "$(cat "$work/terminal-got" 2> /dev/null)" = TERM ] || fail "the shell's terminal was not passed the TERM"

# A logout hangs up; Ctrl+C interrupts.
case=hup-in-text-prompt
start
drag_icon
open_add_icon
choose_picture
term_ends_it HUP

case=int-in-list
start
drag_icon
open_add_icon
term_ends_it INT

case=close-button-in-list
start
drag_icon
open_add_icon
term_ends_it close-button
echo "passed"
