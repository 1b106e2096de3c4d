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
  wid=$(timeout "$deadline" xdotool search --sync --onlyvisible --name '^iconbook' | head -n 1) || fail "no window"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  wait_top_row "${first_title:-One}"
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
}
key() { xdotool key "$@"; }
top_row() { text 1 36 80; }
# A message box's line, without the frame's lines read as '?' on either side.
message() { text 15 1 80 | sed -E 's/^\? +//; s/ +\?+$//'; }
shot() { [ -z "$shots" ] || "$probe" shot "$shots/$case-$1.ppm"; }
expect() { [ "$1" = "$2" ] || fail "$3: '$1', expected '$2'"; }
# wait_cells ROW FIRST LAST TEXT: until those cells show the text (blanks around it dropped).
cells_are() { [ "$(text "$1" "$2" "$3")" = "$4" ]; }
wait_cells() { wait_until "'$4' in cells $2 to $3 of row $1" cells_are "$@"; }
wait_top_row() { wait_cells 1 36 80 "$1"; }
message_is() { [ "$(message)" = "$1" ]; }
wait_message() { wait_until "the message '$1'" message_is "$1"; }
# Menus of the sample: File at x 40, Page at 104, Icon at 168, each open once its first item
# shows; items from y 24, 16 apart.
first_item() {
  case $1 in
    40) echo Run... ;;
    104) echo "Add a Page" ;;
    168) echo "Add an Icon" ;;
  esac
}
choose() {
  click_at "$1" 8
  wait_text 2 "$(first_item "$1")"
  click_at $(($1 - 20)) "$2"
}

case=hover
start
# Resting on the icon half a second shows what it runs; leaving it, or a key, brings the title.
at 50 300
at 110 110
wait_top_row 'mark in C:\'
shot rest
at 400 400
wait_top_row One
at 112 112
wait_top_row 'mark in C:\'
key Escape
wait_top_row One
stop

case=wheel
start
at 400 300
for notch in "5 Two" "5 Two" "4 One" "4 One" "7 Two" "6 One"; do
  set -- $notch
  xdotool click "$1"
  wait_top_row "$2"
done
stop

case=help
start
key F1
wait_cells 2 7 30 "On the desk"
shot help
expect "$(text 3 9 31)" "PgDn, Right, wheel down" "the help's first keys"
key Escape
wait_cells 3 7 30 ""
# From the File menu too.
choose 40 72
wait_cells 2 7 30 "On the desk"
key Return
wait_cells 3 7 30 ""
stop

# The window reports keys and the modifiers held; the desk binds the chords: Ctrl+Z undoes a drag
# (saved as its step first), Ctrl+Shift+Z and Ctrl+Y redo it, each saying on the top row what it
# did, the icon back in its place at once, and Shift+PgDn turns the page as PgDn does.
case=chords
start
at 110 110
pressed "$cycle" 3
for step in 30 60 90; do at $((110 + step)) $((110 + step)); done
inked_row() { [ "$("$probe" pixels $(for x in $(seq "$1" 2 "$2"); do echo $((X + x)) $((Y + $3)); done) | grep -vc ffffff)" -gt 0 ]; }
wait_until "the icon dragged to (190, 190)" inked_row 190 220 200
xdotool mouseup 3
# The icon stands at 100 before the drag and after an undo only.
for chord in "ctrl+z Undo 1" "ctrl+shift+z Redo 0" "ctrl+z Undo 1" "ctrl+y Redo 0"; do
  set -- $chord
  xdotool key "$1"
  wait_top_row "$2 Move an Icon"
  [ "$(grep -c '^100' "$desk/book.dat")" -eq $((2 * $3)) ] ||
    fail "the book after $1: $(tr '\r\n' '  ' < "$desk/book.dat")"
done
# Keys in a row each act, no box in between: the second undo finds nothing more to undo.
xdotool key ctrl+z ctrl+z
wait_top_row "There is nothing to undo."
shot undone
[ "$(grep -c '^100' "$desk/book.dat")" -eq 2 ] || fail "the book after two undos"
# Drawn back at its place: the picture's ink inside the icon's old rectangle.
inked=$("$probe" pixels $(for x in $(seq 100 2 130); do echo $((X + x)) $((Y + 110)); done) | grep -vc ffffff || true)
[ "$inked" -gt 0 ] || fail "the icon is not drawn back at its place"
key shift+Next
wait_top_row Two
stop

case=check-the-book
start
# The icon's program "mark" is nowhere on PATH: Check the Book... lists it, says why beside the
# list, and Enter frames it on its page.
choose 168 72
wait_cells 7 52 77 "One: mark: the program"
shot list
expect "$(text 8 52 77)" "mark cannot be found" "what is wrong, its second line"
key Return
wait_cells 8 52 77 ""
shot framed
wait_top_row One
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
first_title="Terminal - Editor - Files" start
unset -f before_start
key ctrl+z
wait_top_row "Undo Add the Sample Pages"
[ "$(grep -c '{' "$desk/book.dat")" -eq 2 ] || fail "the book after the undo: $(tr '\r\n' '  ' < "$desk/book.dat")"
stop

case=add-an-icon
start
choose 168 24
wait_text 9 calc.pic
key Down
# The preview box right of the list: its frame, and the picture (clock.pic, the second) in it.
wait_colour 400 200 000000 "the preview box"
inked() {
  [ "$("$probe" pixels $(for x in $(seq 500 2 540); do echo $((X + x)) $((Y + 200)); done) | grep -vc ffffff)" -gt 0 ]
}
wait_until "a picture in the preview" inked
shot preview
expect "$(text 8 35 46)" "From a file" "the entry for a picture from a file"
expect "$(text 9 35 46)" "calc.pic" "the list's first picture (the desk's own are left out)"
key Return
wait_text 15 "What program will this icon start?"
type_text 17 prog
key Return
wait_text 15 "What is the search path for this program?"
type_text 17 '~/nowhere'
key Return
wait_text 15 "does not exist. Use it anyway?"
shot missing
message | grep 'does not exist. Use it anyway?' > /dev/null || fail "the missing directory was not told: $(message)"
key Escape
wait_text 15 "What is the search path for this program?"
key Escape
wait_text 15 "Are you sure?"
key Escape
wait_cells 15 1 80 ""
grep -q prog "$desk/book.dat" && fail "the icon was added"
stop

case=picture-from-file
# A picture of one's own: a PNG in the home, found in the program browser from the entry above
# the desk's pictures, becomes the new icon's picture in the desk.
"$bin/iconbook-pic" "$bin/desk/clock.pic" "$work/home/clock face.png" || fail "no PNG to take"
start
choose 168 24
key Home
wait_text 8 "From a file"
key Return
wait_until "the browser saying where it is" eval 'top_row | grep "^Picture in C:.*home$" > /dev/null'
wait_text 8 "clock face.p"
key Return
wait_text 15 "What program will this icon start?"
type_text 17 viewer
key Return
wait_text 15 "What is the search path for this program?"
key Return
wait_text 15 "Are you sure?"
key Return
wait_until "the new icon in book.dat" grep -q '^clock_face.pic' "$desk/book.dat"
[ -f "$desk/clock_face.pic" ] || fail "no picture in the desk"
shot added
inked=$("$probe" pixels $(for x in $(seq 100 2 140); do echo $((X + x)) $((Y + 116)); done) | grep -vc ffffff || true)
[ "$inked" -gt 0 ] || fail "the new icon is not drawn"
stop

case=alter-an-icon
start
choose 168 56
wait_text 8 music.pic
# Beside the list of icons, the selected one's picture, program line and directory.
beside_icon() {
  case "$(for row in $(seq 7 19); do text "$row" 52 77; done | tr '\n' '|')" in
    *"|mark|in C:\|"*) ;;
    *) return 1 ;;
  esac
}
wait_until "the box beside the icons naming mark and its directory" beside_icon
key Return
wait_text 15 "Are you sure?"
key Return
wait_text 15 "What program will this icon start?"
shot prompt
key Right
# The insert mode's bar stands on the last column of the cell before the cursor.
wait_cells 17 23 25 "mar"
key Escape
wait_cells 15 1 80 ""
[ "$(head -c 3 "$desk/book.dat")" = One ] || fail "the book changed"
grep -q '^100' "$desk/book.dat" || fail "the book was rewritten"
stop

case=run
start
choose 40 24
wait_until "Run... saying where it is" eval 'top_row | grep "^Run... in C:" > /dev/null'
shot list
key Escape
wait_text 15 "To run a program it must be of the type"
key Return
wait_top_row One
stop

case=remove-a-page
start
choose 104 56
wait_text 9 Two
# The list starts on the page shown; beside it, the selected page's number and whole title.
wait_until "'Page 1 of 2' beside the list" eval '[ "$(text 7 52 77)" = "Page 1 of 2" ]'
expect "$(text 8 52 77)" "One" "the title beside the list"
key Down
wait_until "'Page 2 of 2' beside the list after Down" eval '[ "$(text 7 52 77)" = "Page 2 of 2" ]'
key Return
wait_text 15 "All data for the page"
shot warning
expect "$(message)" "All data for the page Two will be removed." "the warning"
key Escape
stop

case=screenshot
start
key F12
wait_until "F12 saying where it saved" eval 'top_row | grep "^Saved .*iconbook-[0-9-]*\.png$" > /dev/null'
shot note
top_row | grep "^Saved .*iconbook-[0-9-]*\.png$" > /dev/null || fail "F12 did not say where: $(top_row)"
ls "$work/home"/iconbook-*.png > /dev/null || fail "no screenshot in the home"
! ls "$desk"/iconbook-*.png > /dev/null 2>&1 || fail "a screenshot in the desk"
expect "$(top_row | sed 's/-[0-9-]*\.png$//')" "Saved ~/iconbook" "the note names the home as ~"
key Escape
wait_top_row One
stop

case=drops
start
# A document, a directory, a program and a desktop entry, each where it falls, each asked.
# The pointer goes there first, as a user's drag brings it (the window asks where it is).
drop_at() {
  at "$1" "$2"
  "$probe" drop "$wid" "$1" "$2" "$3" || fail "the window took no drop of $3"
  wait_message "$4"
}
in_book() { grep -q "$1" "$desk/book.dat"; }
drop_at 300 200 "$work/files/notes.txt" "Add an icon for notes.txt?"
shot asked
key Return
wait_until "the document's line in book.dat" in_book "^$work/bin/xdg-open $work/files/notes.txt"
drop_at 400 300 "$work/files/Music Box" "Add an icon for Music Box?"
key Return
wait_until "the directory's line in book.dat" in_book "^$work/bin/xdg-open \"$work/files/Music Box\""
drop_at 500 300 "$work/files/my tool" "Add an icon for my tool?"
key Return
wait_until "the program's line in book.dat" in_book '^\./"my tool"'
drop_at 200 400 "$work/files/org.example.Edit.desktop" "Add an icon for Example Editor?"
key Escape
wait_cells 15 1 80 ""
grep -q exedit "$desk/book.dat" && fail "a declined drop was added"
shot added
# The document's icon lies where it fell, its picture centred there: opened by a double click.
at 300 200
xdotool click --repeat 2 --delay 80 1
wait_until "the dropped icon's opener" test -s "$work/opened"
expect "$(cat "$work/opened" 2> /dev/null)" "$work/files/notes.txt" "what the dropped icon opened"
stop

case=second-start
start
"$probe" hold-window cover 600 &
cover_pid=$!
cover=$("$probe" find-window cover) || fail "no covering window"
"$probe" above "$cover" "$wid" || fail "the cover is not above the launcher"
status=0
timeout "$deadline" "$bin/iconbook" "$desk" > "$work/second.log" 2>&1 || status=$?
expect "$status" 0 "the second start's status"
grep -qF "iconbook: the desk $desk is shown already: its window is brought to the front" "$work/second.log" ||
  fail "the second start said: $(cat "$work/second.log")"
wait_until "the launcher's window brought to the front" "$probe" above "$wid" "$cover"
kill "$cover_pid" 2> /dev/null || true
stop

case=dos-shell
start
choose 40 56
wait_until "the shell's start" test -e "$work/shell-started"
# The running view: the line centred on the screen, half a cell off the cells' grid.
running_shown() { [ "$("$probe" cells $((X + 4)) $((Y + 8)) 15 34 46)" = "Running shell" ]; }
wait_until "the running view" running_shown
shot running
[ -n "$(xdotool search --onlyvisible --name '^iconbook' 2> /dev/null)" ] || fail "the window went"
touch "$work/shell-go"
wait_top_row One
stop
echo passed
