#!/usr/bin/env bash
# Signals to iconbook under Xvfb: SIGTERM, SIGINT and SIGHUP on the desk, SIGTERM in a dialog
# and while a program runs end everything it started within a second, the page saved and the
# status 0; SIGKILL still takes the window and the program with it.
# Usage: signals_test.sh BIN_DIR X11_PROBE
set -euo pipefail
# Job control: a background job without it starts with SIGINT ignored, and iconbook keeps a
# signal it was started ignoring (nohup's SIGHUP, a script's background job's SIGINT).
set -m
bin=$1
probe=$2
extra_cleanup() {
  [ -f "$work/prog/grandchild.pid" ] && kill "$(cat "$work/prog/grandchild.pid")" 2> /dev/null || true
}
source "$(dirname "$0")/common.sh"
windows() { xdotool search --name '^iconbook' 2> /dev/null || true; }
# Waits up to a second for the test to hold.
within_a_second() {
  for _ in $(seq 20); do "$@" && return; sleep 0.05; done
  "$@"
}
no_window() { [ -z "$(windows)" ]; }
ended() { ! alive "$1"; }

start_xvfb 1000x800x24
prog=$work/prog
mkdir -p "$prog"
# The program notes a TERM and leaves a child of its own running, in its process group.
cat > "$prog/slow" << 'PROGRAM'
#!/bin/sh
trap 'echo TERM >> got.txt; exit 0' TERM
sleep 60 &
echo $! > grandchild.pid
echo started >> ran.txt
wait
PROGRAM
chmod +x "$prog/slow"

# Starts iconbook on a desk of two pages, on page 2, whose icon runs the program.
start() {
  desk=$work/$case
  mkdir -p "$desk"
  # A desk with a book of its own is not filled from the sample: it brings its menus and pictures.
  cp "$bin"/desk/*.pic "$bin"/desk/jot.mnu "$desk/"
  rm -f "$prog"/*.txt "$prog/grandchild.pid"
  printf 'One\r\n{\r\n}\r\nTwo\r\n{\r\nmusic.pic\r\n[\r\n100\r\n100\r\nslow\r\n%s\r\n]\r\n}\r\n' "$(dos "$prog")" > "$desk/book.dat"
  printf '2\r\n' > "$desk/cpg.~~"
  "$bin/iconbook" "$desk" > "$work/log" 2>&1 &
  cycle=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^iconbook' | head -n 1) || fail "no window"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  # The desk is drawn once the line under the menu bar shows.
  sleep 0.5
}
launch_program() {
  xdotool mousemove $((X + 110)) $((Y + 110)) click --repeat 2 --delay 80 1
  for _ in $(seq 100); do [ -f "$prog/grandchild.pid" ] && return; sleep 0.1; done
  fail "the program did not start"
}
# Sends the signal and expects the cycle to end with the status, within a second.
stop_with() {
  local children
  children=$(pgrep -P "$cycle" || true)
  kill "-$1" "$cycle"
  within_a_second ended "$cycle" || fail "iconbook did not end within a second of SIG$1"
  local status=0
  wait "$cycle" 2> /dev/null || status=$?
  cycle=""
  [ "$status" -eq "$2" ] || fail "iconbook ended with status $status, expected $2"
  within_a_second no_window || fail "a window stayed: $(windows)"
  for child in $children; do within_a_second ended "$child" || fail "child $child outlived iconbook"; done
}
page_saved() { [ "$(cat "$desk/cpg.~~")" = "$(printf ' 2 \r')" ] || fail "cpg.~~ holds '$(cat "$desk/cpg.~~")'"; }

for signal in TERM INT HUP; do
  case=$signal-on-desk
  start
  stop_with "$signal" 0
  page_saved
done

case=term-in-a-dialog
start
# File, then Exit (under Help): the question stays open while the signal comes.
xdotool mousemove $((X + 20)) $((Y + 8)) click 1
sleep 0.3
xdotool mousemove $((X + 12)) $((Y + 88)) click 1
dialog_open() { [ "$("$probe" pixels $((X + 176)) $((Y + 208)))" = 000000 ]; }
for _ in $(seq 50); do dialog_open && break; sleep 0.1; done
dialog_open || fail "the question did not open"
stop_with TERM 0
page_saved
[ ! -e "$desk/execute.bat" ] || fail "the question was answered with yes"

case=term-while-program-runs
start
launch_program
grandchild=$(cat "$prog/grandchild.pid")
stop_with TERM 0
grep -q TERM "$prog/got.txt" 2> /dev/null || fail "the program was not passed the TERM"
within_a_second ended "$grandchild" || fail "the program's own child outlived it"
[ "$(grep -c started "$prog/ran.txt")" -eq 1 ] || fail "the program ran again"

case=kill-on-desk
start
launcher=$(pgrep -P "$cycle" || true)
stop_with KILL 137
[ -z "$launcher" ] || within_a_second ended "$launcher" || fail "the launcher outlived iconbook"

case=kill-while-program-runs
start
launch_program
program=$(pgrep -P "$cycle" || true)
stop_with KILL 137
got_term() { grep -q TERM "$prog/got.txt" 2> /dev/null; }
within_a_second got_term ||
  fail "the program was not ended with iconbook (program $program: $(ps -o stat=,args= -p "$program" 2> /dev/null))"
# Only the program itself is ended with iconbook; a child it left running is its own.
kill "$(cat "$prog/grandchild.pid")" 2> /dev/null || true
echo "passed"
