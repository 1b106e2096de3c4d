#!/usr/bin/env bash
# The desk that explains itself and takes what the desktop hands it, in the real window under
# Xvfb, with xdotool's pointer, wheel and keys and x11-probe's drops (a real XDND exchange) and
# readings of the window's text: the note of an icon the pointer rests on, the wheel, F1's help,
# the chords of undo and redo told on the top row and keys in a row each acting, an xdg-open icon
# with nothing to open its directory told with its package, the sample's pages put back, the
# pictures beside "Add an Icon" and one taken from a file, the icons beside "Alter" and it
# starting from the icon's text, a directory typed that is not there, "Run..." naming its
# directory, "Remove a Page" starting on the page shown, its number and title beside the list,
# and naming it, F12 saying where the picture went (the home, never the desk), files dropped
# onto the desk, a second start bringing the first to the front, and the desk dimmed while "DOS
# Shell" runs.
# With ICONBOOK_E2E_SHOTS=DIR, each case leaves shots of the screen there (PPM) to look at.
# Usage: desk_extras_test.sh BIN_DIR X11_PROBE
set -euo pipefail
bin=$1
probe=$2
source "$(dirname "$0")/common.sh"

start_xvfb 1000x800x24
shots=${ICONBOOK_E2E_SHOTS:-}
mkdir -p "$work/bin" "$work/files/Music Box" "$work/config" "$work/home"
# The desktop's opener, our own: notes what it was asked to open.
printf '#!/bin/sh\necho "$@" > "%s/opened"\n' "$work" > "$work/bin/xdg-open"
# "DOS Shell" opens the shell in this terminal, which holds until told to go.
printf '#!/bin/sh\ntouch "%s/shell-started"\nwhile [ ! -e "%s/shell-go" ]; do sleep 0.05; done\n' \
  "$work" "$work" > "$work/terminal"
printf '#!/bin/sh\n' > "$work/files/my tool"
chmod +x "$work/bin/xdg-open" "$work/terminal" "$work/files/my tool"
echo notes > "$work/files/notes.txt"
printf '[Desktop Entry]\nType=Application\nName=Example Editor\nExec=exedit --new %%U\n' \
  > "$work/files/org.example.Edit.desktop"

# Starts iconbook on a desk of the sample's pictures and menus and two pages, the first with
# one icon at (100, 100).
start() {
  desk=$work/$case
  mkdir -p "$desk"
  cp "$bin"/desk/*.pic "$bin/desk/jot.mnu" "$desk/"
  printf 'One\r\n{\r\nmusic.pic\r\n[\r\n100\r\n100\r\n%s\r\n%s\r\n]\r\n}\r\nTwo\r\n{\r\n}\r\n' \
    "${program:-mark}" "${directory:-C:\\}" > "$desk/book.dat"
  printf '1\r\n' > "$desk/cpg.~~"
  if declare -F before_start > /dev/null; then before_start; fi
  # No Pictures directory: F12 writes into the home.
  HOME=$work/home XDG_CONFIG_HOME=$work/config PATH=$work/bin:$PATH TERMINAL=$work/terminal \
    "$bin/iconbook" "$desk" > "$work/log" 2>&1 &
  cycle=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^iconbook' | head -n 1) || fail "no window"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  sleep 0.5
}
stop() {
  kill -TERM "$cycle"
  wait "$cycle" || fail "iconbook ended with status $?"
  cycle=""
}
at() { xdotool mousemove $((X + $1)) $((Y + $2)); }
click_at() {
  at "$1" "$2"
  xdotool click 1
  sleep 0.3
}
key() {
  xdotool key "$@"
  sleep 0.3
}
# The text of cells FIRST to LAST of a row of the desk, without the blanks around it.
text() { "$probe" cells "$X" "$Y" "$@" | sed 's/^ *//; s/ *$//'; }
top_row() { text 1 36 80; }
# A message box's line, without the frame's lines read as '?' on either side.
message() { text 15 1 80 | sed -E 's/^\? +//; s/ +\?+$//'; }
shot() { [ -z "$shots" ] || "$probe" shot "$shots/$case-$1.ppm"; }
expect() { [ "$1" = "$2" ] || fail "$3: '$1', expected '$2'"; }
# Menus of the sample: File at x 40, Page at 104, Icon at 168; items from y 24, 16 apart.
choose() {
  click_at "$1" 8
  click_at $(($1 - 20)) "$2"
}

case=hover
start
# Resting on the icon half a second shows what it runs; leaving it, or a key, brings the title.
at 50 300
sleep 0.3
at 110 110
sleep 1
shot rest
expect "$(top_row)" 'mark in C:\' "the top row with the pointer on the icon"
at 400 400
sleep 0.5
expect "$(top_row)" "One" "the top row once the pointer left the icon"
at 112 112
sleep 1
key Escape
expect "$(top_row)" "One" "the top row after a key"
stop

case=wheel
start
at 400 300
for notch in "5 Two" "5 Two" "4 One" "4 One" "7 Two" "6 One"; do
  set -- $notch
  xdotool click "$1"
  sleep 0.4
  expect "$(top_row)" "$2" "the page after wheel button $1"
done
stop

case=help
start
key F1
shot help
expect "$(text 2 7 30)" "On the desk" "the help's first line"
expect "$(text 3 9 31)" "PgDn, Right, wheel down" "the help's first keys"
key Escape
expect "$(text 3 7 30)" "" "the desk after the help"
# From the File menu too.
choose 40 72
expect "$(text 2 7 30)" "On the desk" "Help in the File menu"
key Return
stop

# The window reports keys and the modifiers held; the desk binds the chords: Ctrl+Z undoes a drag
# (saved as its step first), Ctrl+Shift+Z and Ctrl+Y redo it, each saying on the top row what it
# did, the icon back in its place at once, and Shift+PgDn turns the page as PgDn does.
case=chords
start
at 110 110
xdotool mousedown 3
for step in 30 60 90; do
  at $((110 + step)) $((110 + step))
  sleep 0.05
done
xdotool mouseup 3
wait_top_row() {
  for _ in $(seq 50); do
    [ "$(top_row)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: '$(top_row)', expected '$1'"
}
# The icon stands at 100 before the drag and after an undo only.
for chord in "ctrl+z Undo 1" "ctrl+shift+z Redo 0" "ctrl+z Undo 1" "ctrl+y Redo 0"; do
  set -- $chord
  xdotool key "$1"
  wait_top_row "$2 Move an Icon" "the top row after $1"
  [ "$(grep -c '^100' "$desk/book.dat")" -eq $((2 * $3)) ] ||
    fail "the book after $1: $(tr '\r\n' '  ' < "$desk/book.dat")"
done
# Keys in a row each act, no box in between: the second undo finds nothing more to undo.
xdotool key ctrl+z ctrl+z
wait_top_row "There is nothing to undo." "the top row after two undos in a row"
shot undone
[ "$(grep -c '^100' "$desk/book.dat")" -eq 2 ] || fail "the book after two undos"
# Drawn back at its place: the picture's ink inside the icon's old rectangle.
inked=$("$probe" pixels $(for x in $(seq 100 2 130); do echo $((X + x)) $((Y + 110)); done) | grep -vc ffffff || true)
[ "$inked" -gt 0 ] || fail "the icon is not drawn back at its place"
key shift+Next
expect "$(top_row)" "Two" "the page after Shift+PgDn"
stop

case=check-the-book
start
# The icon's program "mark" is nowhere on PATH: Check the Book... lists it, says why beside the
# list, and Enter frames it on its page.
choose 168 72
shot list
expect "$(text 7 52 77)" "One: mark: the program" "what is wrong, beside the list"
expect "$(text 8 52 77)" "mark cannot be found" "what is wrong, its second line"
key Return
shot framed
expect "$(top_row)" "One" "the page of the broken icon"
expect "$(text 8 52 77)" "" "the desk after the check"
stop

case=wrapper
# The opener is there, but nothing would open a directory: no application for it, no browser.
mkdir -p "$work/no-applications"
program="xdg-open ." directory=$(dos "$work/home") XDG_DATA_DIRS=$work/no-applications \
  XDG_DATA_HOME=$work/no-applications BROWSER=no-such-browser start
shot marked
choose 168 72
told=$(for row in 7 8 9 10; do text "$row" 52 77; done | tr '\n' ' ')
case "$told" in
  *"xdg-open has no program for"*"directories: install the"*"pcmanfm package"*) ;;
  *) fail "what is wrong, beside the list: $told" ;;
esac
key Escape
stop

case=sample-pages
# The sample's pages after the desk's own, shown at the start; Undo takes them back.
before_start() {
  HOME=$work/home "$bin/iconbook" --sample-pages "$desk" > "$work/sample.log" 2>&1 ||
    fail "--sample-pages: $(cat "$work/sample.log")"
}
start
unset -f before_start
expect "$(top_row)" "Terminal - Editor - Files" "the page shown after --sample-pages"
key ctrl+z
expect "$(top_row)" "Undo Add the Sample Pages" "the top row after the undo"
[ "$(grep -c '{' "$desk/book.dat")" -eq 2 ] || fail "the book after the undo: $(tr '\r\n' '  ' < "$desk/book.dat")"
stop

case=add-an-icon
start
choose 168 24
key Down
shot preview
# The preview box right of the list: its frame, and the picture (clock.pic, the second) in it.
[ "$("$probe" pixels $((X + 400)) $((Y + 200)))" = 000000 ] || fail "no preview box"
inked=$("$probe" pixels $(for x in $(seq 500 2 540); do echo $((X + x)) $((Y + 200)); done) | grep -vc ffffff || true)
[ "$inked" -gt 0 ] || fail "no picture in the preview"
expect "$(text 8 35 46)" "From a file" "the entry for a picture from a file"
expect "$(text 9 35 46)" "calc.pic" "the list's first picture (the desk's own are left out)"
key Return
xdotool type --delay 40 'prog'
key Return
xdotool type --delay 40 '~/nowhere'
key Return
shot missing
message | grep 'does not exist. Use it anyway?' > /dev/null || fail "the missing directory was not told: $(message)"
key Escape
key Escape
key Escape
grep -q prog "$desk/book.dat" && fail "the icon was added"
stop

case=picture-from-file
# A picture of one's own: a PNG in the home, found in the program browser from the entry above
# the desk's pictures, becomes the new icon's picture in the desk.
"$bin/iconbook-pic" "$bin/desk/clock.pic" "$work/home/clock face.png" || fail "no PNG to take"
start
choose 168 24
key Home
expect "$(text 8 35 46)" "From a file" "the entry selected"
key Return
top_row | grep "^Picture in C:.*home$" > /dev/null || fail "the browser does not say where it is: $(top_row)"
expect "$(text 8 35 46)" "clock face.p" "the home's PNG in the browser"
key Return
xdotool type --delay 40 'viewer'
key Return
key Return
key Return
for _ in $(seq 50); do grep -q '^clock_face.pic' "$desk/book.dat" && break; sleep 0.1; done
grep -q '^clock_face.pic' "$desk/book.dat" || fail "book.dat is: $(tr '\r\n' '  ' < "$desk/book.dat")"
[ -f "$desk/clock_face.pic" ] || fail "no picture in the desk"
shot added
inked=$("$probe" pixels $(for x in $(seq 100 2 140); do echo $((X + x)) $((Y + 116)); done) | grep -vc ffffff || true)
[ "$inked" -gt 0 ] || fail "the new icon is not drawn"
stop

case=alter-an-icon
start
choose 168 56
# Beside the list of icons, the selected one's picture, program line and directory.
beside=$(for row in $(seq 7 19); do text "$row" 52 77; done | tr '\n' '|')
case "$beside" in *"|mark|in C:\|"*) ;; *) fail "the box beside the icons: $beside" ;; esac
key Return
key Return
shot prompt
key Right
# The insert mode's bar stands on the last column of the cell before the cursor.
expect "$(text 17 23 25)" "mar" "the program prompt"
key Escape
sleep 0.3
[ "$(head -c 3 "$desk/book.dat")" = One ] || fail "the book changed"
grep -q '^100' "$desk/book.dat" || fail "the book was rewritten"
stop

case=run
start
choose 40 24
shot list
top_row | grep "^Run... in C:" > /dev/null || fail "Run... does not say where it is: $(top_row)"
key Escape
key Return
expect "$(top_row)" "One" "the title after Run..."
stop

case=remove-a-page
start
choose 104 56
# The list starts on the page shown; beside it, the selected page's number and whole title.
expect "$(text 7 52 77)" "Page 1 of 2" "the page beside the list"
expect "$(text 8 52 77)" "One" "the title beside the list"
key Down
expect "$(text 7 52 77)" "Page 2 of 2" "the page beside the list after Down"
key Return
shot warning
expect "$(message)" "All data for the page Two will be removed." "the warning"
key Escape
stop

case=screenshot
start
key F12
shot note
top_row | grep "^Saved .*iconbook-[0-9-]*\.png$" > /dev/null || fail "F12 did not say where: $(top_row)"
ls "$work/home"/iconbook-*.png > /dev/null || fail "no screenshot in the home"
! ls "$desk"/iconbook-*.png > /dev/null 2>&1 || fail "a screenshot in the desk"
expect "$(top_row | sed 's/-[0-9-]*\.png$//')" "Saved ~/iconbook" "the note names the home as ~"
key Escape
expect "$(top_row)" "One" "the title after the note"
stop

case=drops
start
# A document, a directory, a program and a desktop entry, each where it falls, each asked.
# The pointer goes there first, as a user's drag brings it (the window asks where it is).
drop_at() {
  at "$1" "$2"
  "$probe" drop "$wid" "$1" "$2" "$3" || fail "the window took no drop of $3"
  sleep 0.5
}
drop_at 300 200 "$work/files/notes.txt"
shot asked
expect "$(message)" "Add an icon for notes.txt?" "the question"
key Return
grep -q "^$work/bin/xdg-open $work/files/notes.txt" "$desk/book.dat" || fail "book.dat is: $(cat "$desk/book.dat")"
drop_at 400 300 "$work/files/Music Box"
key Return
grep -q "^$work/bin/xdg-open \"$work/files/Music Box\"" "$desk/book.dat" || fail "no line for the directory"
drop_at 500 300 "$work/files/my tool"
key Return
grep -q '^\./"my tool"' "$desk/book.dat" || fail "no line for the program"
drop_at 200 400 "$work/files/org.example.Edit.desktop"
expect "$(message)" "Add an icon for Example Editor?" "the entry's question"
key Escape
grep -q exedit "$desk/book.dat" && fail "a declined drop was added"
shot added
# The document's icon lies where it fell, its picture centred there: opened by a double click.
at 300 200
xdotool click --repeat 2 --delay 80 1
for _ in $(seq 50); do [ -e "$work/opened" ] && break; sleep 0.1; done
expect "$(cat "$work/opened" 2> /dev/null)" "$work/files/notes.txt" "what the dropped icon opened"
stop

case=second-start
start
"$probe" hold-window cover 6 &
cover_pid=$!
cover=$("$probe" find-window cover) || fail "no covering window"
"$probe" above "$cover" "$wid" || fail "the cover is not above the launcher"
status=0
timeout 20 "$bin/iconbook" "$desk" > "$work/second.log" 2>&1 || status=$?
expect "$status" 0 "the second start's status"
grep -qF "iconbook: the desk $desk is shown already: its window is brought to the front" "$work/second.log" ||
  fail "the second start said: $(cat "$work/second.log")"
sleep 0.5
"$probe" above "$wid" "$cover" || fail "the launcher's window was not brought to the front"
kill "$cover_pid" 2> /dev/null || true
stop

case=dos-shell
start
choose 40 56
for _ in $(seq 50); do [ -e "$work/shell-started" ] && break; sleep 0.1; done
[ -e "$work/shell-started" ] || fail "the shell did not start"
sleep 0.5
shot running
[ -n "$(xdotool search --onlyvisible --name '^iconbook' 2> /dev/null)" ] || fail "the window went"
# The running view: the line centred on the screen, half a cell off the cells' grid.
expect "$("$probe" cells $((X + 4)) $((Y + 8)) 15 34 46)" "Running shell" "the running view"
touch "$work/shell-go"
sleep 1
expect "$(top_row)" "One" "the desk after the shell"
stop
echo passed
