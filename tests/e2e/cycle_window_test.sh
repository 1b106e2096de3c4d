#!/usr/bin/env bash
# The one window of the relaunch cycle under Xvfb: while a program runs it shows the desk
# dimmed with "Running PROGRAM" and ignores input; the launcher comes back in the same X
# window, beneath the windows the program left; its close button while a program runs ends the
# cycle after the program. A program that cannot start is told in a notice when the launcher
# is back. A fatal error at start-up shows in a message window, also one from before the window
# opens.
# Usage: cycle_window_test.sh BIN_DIR X11_PROBE
set -euo pipefail
bin=$1
probe=$(realpath "$2")
# The windows the program left open, once looked at.
end_holders() { [ -f "${prog:-}/holder.pid" ] && kill "$(cat "$prog/holder.pid")" 2> /dev/null || true; }
extra_cleanup() { end_holders; }
source "$(dirname "$0")/common.sh"
expect_colour() { wait_colour "$@"; }
ran() { grep -c . "$prog/ran.txt" 2> /dev/null || echo 0; }
ran_at_least() { [ "$(ran)" -ge "$1" ]; }

start_xvfb 1000x800x24
prog=$work/prog
mkdir -p "$prog"
# The program leaves a window of its own open, as xdg-open does, then waits until told.
cat > "$prog/slow" << PROGRAM
#!/bin/sh
"$probe" hold-window program-window 30 &
echo \$! > holder.pid
"$probe" find-window program-window > /dev/null
echo started >> ran.txt
while [ ! -e go ]; do sleep 0.05; done
rm -f go
PROGRAM
chmod +x "$prog/slow"

# Starts iconbook on a desk of one page whose icon runs the program (slow unless named).
start() {
  desk=$work/$case
  rm -f "$prog/ran.txt" "$prog/go"
  mkdir -p "$desk"
  cp "$bin"/desk/*.pic "$bin"/desk/jot.mnu "$desk/"
  printf 'One\r\n{\r\nmusic.pic\r\n[\r\n100\r\n100\r\n%s\r\n%s\r\n]\r\n}\r\n' "${1:-slow}" "$(dos "$prog")" > "$desk/book.dat"
  "$bin/iconbook" "$desk" > "$work/log" 2>&1 &
  cycle=$!
  wid=$(timeout "$deadline" xdotool search --sync --onlyvisible --name '^iconbook - One$' | head -n 1) || fail "no window"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  expect_colour 300 16 000000 "the desk"
}
double_click_icon() { xdotool mousemove $((X + 110)) $((Y + 110)) click --repeat 2 --delay 80 1; }
wait_until_running() { wait_until "the program's start" ran_at_least "$1"; }
end_cycle() {
  wait_until "the cycle's end" gone "$cycle"
  local status=0
  wait "$cycle" || status=$?
  cycle=""
  [ "$status" -eq "$1" ] || fail "iconbook ended with status $status, expected $1"
}

case=running-view
start
double_click_icon
wait_until_running 1
# The white desk dimmed to grey, the line in a white box across the middle.
expect_colour 400 400 bfbfbf "the dimmed desk"
expect_colour 320 226 ffffff "the box of the running line"
# Clicks while the program runs are not the launcher's, now or later: the running view takes
# them in (it wakes for them) before the program ends; once the desk is back and the launcher
# sleeps with all its input done, none of them has started the program again.
before=$(wakeups "$cycle")
double_click_icon
woke_twice() { [ $(($(wakeups "$cycle") - before)) -ge 2 ]; }
wait_until "the running view taking the clicks in" woke_twice
touch "$prog/go"
back_and_idle() { colour_is 400 400 ffffff && sleeps_idle "$cycle"; }
wait_until "the desk back after the program, the launcher idle" back_and_idle
[ "$(ran)" -eq 1 ] || fail "a click made while the program ran launched it again"
back=$(xdotool search --onlyvisible --name '^iconbook - One$' | head -n 1)
[ "$back" = "$wid" ] || fail "the launcher came back in a new window ($back, was $wid)"
other=$("$probe" find-window program-window) || fail "the program's window is missing"
"$probe" above "$other" "$wid" || fail "the launcher came back over the program's window"
"$probe" close "$wid"
end_cycle 0
end_holders

case=close-while-running
start
double_click_icon
wait_until_running 1
before=$(wakeups "$cycle")
"$probe" close "$wid"
woke() { [ "$(wakeups "$cycle")" -gt "$before" ]; }
wait_until "the running view taking the close in" woke
kill -0 "$cycle" 2> /dev/null || fail "the cycle ended before the program"
touch "$prog/go"
end_cycle 0
[ "$(ran)" -eq 1 ] || fail "the program ran again"
[ -z "$(xdotool search --name '^iconbook' 2> /dev/null)" ] || fail "the launcher came back"
end_holders

case=program-that-cannot-start
start no-such-program
double_click_icon
# The notice is a box across the middle of the desk, its frame crossing the middle column;
# Enter answers it.
box_shown() {
  "$probe" pixels $(for y in $(seq 150 2 330); do echo $((X + 320)) $((Y + y)); done) | grep 000000 > /dev/null
}
wait_until "the notice in the window" box_shown
back=$(xdotool search --onlyvisible --name '^iconbook - One$' | head -n 1)
[ "$back" = "$wid" ] || fail "the launcher came back in a new window ($back, was $wid)"
grep -q "no-such-program" "$work/log" || fail "the failure was not reported on standard error"
xdotool key Return
box_gone() { ! box_shown; }
wait_until "Enter answering the notice" box_gone
"$probe" close "$wid"
end_cycle 0

# Started again from the menu while a launcher without a window (a script's, its program
# running) holds the desk: the refusal shows in a window too. A launcher in its window is brought
# to the front instead (tests/e2e/desk_extras_test.sh).
case=desk-in-use
desk=$work/$case
rm -f "$prog/ran.txt" "$prog/go"
mkdir -p "$desk"
cp "$bin"/desk/*.pic "$bin"/desk/jot.mnu "$desk/"
printf 'One\r\n{\r\nmusic.pic\r\n[\r\n100\r\n100\r\nslow\r\n%s\r\n]\r\n}\r\n' "$(dos "$prog")" > "$desk/book.dat"
printf 'wait 0.1\ndclick 110 110\nwait 0.5\n' > "$work/launch.script"
"$bin/iconbook" --script "$work/launch.script" "$desk" > "$work/log" 2>&1 &
cycle=$!
wait_until_running 1
"$bin/iconbook" "$desk" > "$work/second.log" 2>&1 &
second=$!
box=$("$probe" find-window "iconbook: error") || fail "no message window for the second start"
kill -0 "$second" 2> /dev/null || fail "the second iconbook ended before the message was read"
"$probe" close "$box"
status=0
wait "$second" || status=$?
[ "$status" -eq 1 ] || fail "the second iconbook ended with status $status, expected 1"
grep -qF "iconbook: the desk $desk is in use by another iconbook" "$work/second.log" ||
  fail "the second iconbook did not say why: $(cat "$work/second.log")"
touch "$prog/go"
end_holders
end_cycle 0

case=fatal-at-start-up
desk=$work/$case
mkdir -p "$desk"
cp "$bin"/desk/*.pic "$bin"/desk/jot.mnu "$desk/"
printf 'One\r\n{\r\nmusic.pic\r\n[\r\n' > "$desk/book.dat"
"$bin/iconbook" "$desk" > "$work/log" 2>&1 &
cycle=$!
box=$("$probe" find-window "iconbook: error") || fail "no message window"
kill -0 "$cycle" 2> /dev/null || fail "iconbook ended before the message was read"
"$probe" close "$box"
end_cycle 1
grep -qF "iconbook: $desk/book.dat line 4: " "$work/log" || fail "the report does not name the whole path"

# The message window of a fatal error ends on SIGTERM, SIGINT and SIGHUP as the desk does, with
# the status OK gives, and takes its window with it: an autostart or a wrapper's timeout must
# not hang on it. Here on a directory that is not a desk. How soon is printed; the limit is one
# a loaded machine cannot reach (the promise is half a second).
for signal in TERM INT HUP; do
  case=fatal-error-window-ends-on-$signal
  desk=$work/$case
  mkdir -p "$desk"
  echo mine > "$desk/notes.txt"
  # A background job of a script starts with SIGINT ignored; iconbook keeps what it inherits.
  env --default-signal=INT "$bin/iconbook" "$desk" > "$work/log" 2>&1 &
  cycle=$!
  box=$("$probe" find-window "iconbook: error") || fail "no message window"
  sent=$(date +%s%N)
  kill "-$signal" "$cycle"
  while alive "$cycle"; do
    now=$(date +%s%N)
    [ $((now - sent)) -le 5000000000 ] || fail "iconbook still ran $(((now - sent) / 1000000)) ms after the $signal"
    sleep 0.01
  done
  now=$(date +%s%N)
  echo "$case: iconbook ended $(((now - sent) / 1000000)) ms after the $signal"
  end_cycle 1
  "$probe" no-window "iconbook: error" 10 || fail "the message window stayed"
  grep -qF "is not a desk and not empty" "$work/log" || fail "the report is missing: $(cat "$work/log")"
  [ "$(ls "$desk")" = notes.txt ] || fail "something was put into the directory: $(ls "$desk")"
done
echo passed
