#!/usr/bin/env bash
# Signals to iconbook under Xvfb: SIGTERM, SIGINT and SIGHUP on the desk, SIGTERM in a dialog
# and while a program runs end everything it started, the page saved and the status 0; SIGKILL
# still takes the window and the program with it. How soon it ends (the promise is half a
# second) is measured by bench/close_latency.sh; here the limit is one a loaded machine cannot
# reach.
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
# Waits for the test to hold, at most the limit (in seconds, 5 by default).
limit=5
within_limit() {
  local end=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.02
  done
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
  wid=$(timeout "$deadline" xdotool search --sync --onlyvisible --name '^iconbook' | head -n 1) || fail "no window"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  # The desk is drawn once the line under the top row shows, and the launcher has done its
  # start once it sleeps.
  wait_colour 300 16 000000 "the desk"
  wait_until "the launcher idle on its desk" sleeps_idle "$cycle"
}
launch_program() {
  xdotool mousemove $((X + 110)) $((Y + 110)) click --repeat 2 --delay 80 1
  wait_until "the program's start" test -f "$prog/grandchild.pid"
}
# Sends the signal and expects the cycle to end with the status, within the limit.
stop_with() {
  local children sent now
  children=$(pgrep -P "$cycle" || true)
  sent=$(date +%s%N)
  kill "-$1" "$cycle"
  within_limit ended "$cycle" || fail "iconbook did not end within $limit s of SIG$1"
  now=$(date +%s%N)
  echo "$case: iconbook ended $(((now - sent) / 1000000)) ms after SIG$1"
  local status=0
  wait "$cycle" 2> /dev/null || status=$?
  cycle=""
  [ "$status" -eq "$2" ] || fail "iconbook ended with status $status, expected $2"
  within_limit no_window || fail "a window stayed: $(windows)"
  for child in $children; do within_limit ended "$child" || fail "child $child outlived iconbook"; done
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
wait_text 2 Run...
xdotool mousemove $((X + 12)) $((Y + 88)) click 1
wait_colour 176 208 000000 "the question"
stop_with TERM 0
page_saved
[ ! -e "$desk/execute.bat" ] || fail "the question was answered with yes"

case=term-while-program-runs
start
launch_program
grandchild=$(cat "$prog/grandchild.pid")
stop_with TERM 0
grep -q TERM "$prog/got.txt" 2> /dev/null || fail "the program was not passed the TERM"
within_limit ended "$grandchild" || fail "the program's own child outlived it"
[ "$(grep -c started "$prog/ran.txt")" -eq 1 ] || fail "the program ran again"

case=kill-on-desk
start
launcher=$(pgrep -P "$cycle" || true)
stop_with KILL 137
[ -z "$launcher" ] || within_limit ended "$launcher" || fail "the launcher outlived iconbook"

case=kill-while-program-runs
start
launch_program
program=$(pgrep -P "$cycle" || true)
stop_with KILL 137
got_term() { grep -q TERM "$prog/got.txt" 2> /dev/null; }
within_limit got_term ||
  fail "the program was not ended with iconbook (program $program: $(ps -o stat=,args= -p "$program" 2> /dev/null))"
# Only the program itself is ended with iconbook; a child it left running is its own.
kill "$(cat "$prog/grandchild.pid")" 2> /dev/null || true
echo "passed"
