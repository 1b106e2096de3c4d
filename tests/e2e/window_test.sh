#!/usr/bin/env bash
# The real iconbook in its SDL window under Xvfb, at 1x and 2x scale, drawn into the window's
# surface as without a GPU and, at 2x, through a renderer's texture as with one: a menu is
# opened and a dialog answered with the mouse, an icon is double-clicked and its program runs,
# the launcher comes back on the same page, and the window's close button ends it through its
# shutdown, which saves a drag.
# Usage: window_test.sh BIN_DIR X11_PROBE
set -euo pipefail
bin=$1
probe=$2
source "$(dirname "$0")/common.sh"

# The colour of the desk pixel (x, y) on the X screen, through the window's place and scale.
colour() { "$probe" pixels $((wx + $1 * scale)) $((wy + $2 * scale)); }
# Waits for the pixel to take the colour: the window shows what it draws within a frame, but
# the machine may be slow.
expect_colour() { wait_until "pixel ($1, $2) $3 ($4)" colour_is "$1" "$2" "$3"; }
click_at() { xdotool mousemove $((wx + $1 * scale + scale / 2)) $((wy + $2 * scale + scale / 2)) click 1; }
find_window() {
  wid=$(timeout "$deadline" xdotool search --sync --onlyvisible --name '^iconbook' | head -n 1) || fail "no window"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  wx=$X
  wy=$Y
  [ "$WIDTH" -eq $((640 * scale)) ] && [ "$HEIGHT" -eq $((480 * scale)) ] ||
    fail "window is ${WIDTH}x$HEIGHT, expected $((640 * scale))x$((480 * scale))"
  # The desk is drawn: the line under the top row is black.
  expect_colour 300 16 000000 "the desk"
}
title_is() { [ "$(xdotool getwindowname "$wid")" = "$1" ]; }
# Whether the icon's picture (music.pic) is drawn with its top left corner at desk (x, y).
icon_at() {
  [ "$(colour $(($1 + 12)) $(($2 + 12)))" != ffffff ] && [ "$(colour $(($1 + 12)) $(($2 + 20)))" != ffffff ] &&
    [ "$(colour $(($1 + 6)) $(($2 + 24)))" != ffffff ]
}
shot_written() { ls "$shots"/iconbook-*.png > /dev/null 2>&1; }
displayed() { "$probe" pixels 0 0 > /dev/null 2>&1; }

for run in 1:surface 2:surface 2:texture; do
  scale=${run%:*}
  export ICONBOOK_PRESENT=${run#*:}
  case="scale $scale, $ICONBOOK_PRESENT"
  case $scale in 1) size=1000x800 ;; 2) size=1400x1100 ;; esac
  start_xvfb "${size}x24"
  wait_until "the X server" displayed

  desk=$work/desk-$scale-$ICONBOOK_PRESENT
  prog=$work/prog-$scale-$ICONBOOK_PRESENT
  mkdir -p "$desk" "$prog"
  # A desk with a book of its own is not filled from the sample: it brings its menus and pictures.
  cp "$bin"/desk/*.pic "$bin"/desk/jot.mnu "$desk/"
  # The program holds until told, so that the test sees the running view before the desk.
  printf '#!/bin/sh\ncp "%s/execute.bat" seen.bat\necho ran >> marker.txt\nwhile [ ! -e go ]; do sleep 0.05; done\nrm go\n' \
    "$desk" > "$prog/mark"
  chmod +x "$prog/mark"
  printf 'One\r\n{\r\n}\r\nTwo\r\n{\r\nmusic.pic\r\n[\r\n100\r\n100\r\nmark\r\n%s\r\n]\r\n}\r\n' "$(dos "$prog")" > "$desk/book.dat"
  printf '2\r\n' > "$desk/cpg.~~"

  # F12 saves into the Pictures directory that user-dirs.dirs names; at scale 1 there is none,
  # so it saves into the home, never into the desk.
  export HOME=$work/home$scale
  mkdir -p "$HOME"
  shots=$HOME
  export XDG_CONFIG_HOME=$work/config$scale
  mkdir -p "$XDG_CONFIG_HOME"
  if [ "$scale" = 2 ]; then
    shots=$work/Pictures
    mkdir -p "$shots"
    printf 'XDG_PICTURES_DIR="%s"\n' "$shots" > "$XDG_CONFIG_HOME/user-dirs.dirs"
  fi
  "$bin/iconbook" "$desk" > "$work/log" 2>&1 &
  cycle=$!
  find_window
  [ "$(xdotool getwindowname "$wid")" = "iconbook - Two" ] || fail "window title is '$(xdotool getwindowname "$wid")'"
  # The window's class is the desktop entry's StartupWMClass, so a taskbar matches the two.
  class=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../../assets/desktop/iconbook.desktop")
  [ -n "$class" ] || fail "the desktop entry names no StartupWMClass"
  xdotool search --class "^$class\$" | grep -x "$wid" > /dev/null || fail "the window's class is not '$class'"
  expect_colour 300 16 000000 "the line under the top row"
  expect_colour 100 14 000000 "the line under the menu bar"
  expect_colour 300 14 ffffff "no menu-bar line past the bar"
  expect_colour 400 300 ffffff "the white desk"
  [ "$(colour 223 0)" != ffffff ] || [ "$(colour 224 1)" != ffffff ] || fail "no flip-left picture at (223, 0)"

  # F12 writes a screenshot of the desk.
  xdotool mousemove $((wx + 400 * scale)) $((wy + 300 * scale)) key F12
  wait_until "F12's screenshot in $shots" shot_written
  ! ls "$desk"/iconbook-*.png > /dev/null 2>&1 || fail "F12 wrote into the desk"

  # The keyboard: Tab frames the icon with dots (its top left corner at 99, 99) and Esc takes
  # the frame away; F10 opens the first menu and Esc closes it; PgUp and PgDn turn the pages.
  xdotool key Tab
  expect_colour 99 99 000000 "the focus frame's corner"
  xdotool key Escape
  expect_colour 99 99 ffffff "the desk after the focus frame went"
  xdotool key F10
  expect_colour 0 13 000000 "the pull-down opened by F10"
  xdotool key Escape
  expect_colour 0 13 ffffff "the desk after Esc closed the pull-down"
  xdotool key Prior
  wait_until "PgUp turning to page One" title_is "iconbook - One"
  xdotool key Next
  wait_until "PgDn turning back to page Two" title_is "iconbook - Two"

  # File, then Exit (under Help): the question comes; No leaves the desk as it was.
  click_at 20 8
  expect_colour 0 12 ffffff "the pull-down's blunted corner"
  expect_colour 0 13 000000 "the pull-down's frame"
  expect_colour 1 13 000000 "the pull-down's inner corner"
  click_at 12 88
  expect_colour 176 208 000000 "the message box's corner"
  click_at 370 255
  expect_colour 176 208 ffffff "the desk after the message box closed"
  [ ! -e "$desk/execute.bat" ] || fail "No wrote execute.bat"

  # A double click on the icon runs its program through the relaunch cycle.
  xdotool mousemove $((wx + 110 * scale)) $((wy + 110 * scale)) click --repeat 2 --delay 80 1
  wait_until "the icon's program run" test -f "$prog/marker.txt"
  expected=$(printf '@echo off\r\ncd %s\r\nmark\r\ncd %s\r\njot.bat\r\n' "$(dos "$prog")" "$(dos "$desk")")
  [ "$(cat "$prog/seen.bat")" = "$expected" ] || fail "execute.bat was: $(od -c "$prog/seen.bat" | head -5)"
  # The desk dimmed while it runs, then drawn again by the launcher's next start: input from
  # then on is that start's.
  expect_colour 400 300 bfbfbf "the running view"
  touch "$prog/go"
  find_window
  expect_colour 400 300 ffffff "the desk back after the program"
  [ "$(xdotool getwindowname "$wid")" = "iconbook - Two" ] || fail "the launcher came back on another page"
  [ "$(cat "$desk/cpg.~~")" = "$(printf ' 2 \r')" ] || fail "cpg.~~ holds '$(cat "$desk/cpg.~~")'"

  # A drag 30 pixels to the right, each step once the launcher holds the press and has drawn
  # the step before, then the window's close button ends the launcher through its shutdown,
  # which saves the dragged place, and the cycle ends.
  xdotool mousemove $((wx + 110 * scale)) $((wy + 110 * scale))
  pressed "$cycle" 3
  for step in 10 20 30; do
    xdotool mousemove $((wx + (110 + step) * scale)) $((wy + 110 * scale))
    wait_until "the icon dragged to ($((100 + step)), 100)" icon_at $((100 + step)) 100
  done
  xdotool mouseup 3
  "$probe" close "$wid"
  wait_until "the close button ending the launcher" gone "$cycle"
  wait "$cycle" || fail "iconbook ended with status $?"
  cycle=""
  grep -q "^ 130 " "$desk/book.dat" || fail "the dragged place was not saved at shutdown"
  [ "$(grep -c ran "$prog/marker.txt")" -eq 1 ] || fail "the program ran more than once"

  kill "$XVFB_PID"
  wait "$XVFB_PID" 2> /dev/null || true
  XVFB_PID=""
  echo "scale $scale: passed"
done
