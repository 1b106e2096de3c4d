# Sourced by the end-to-end tests of the relaunch cycle in its window: the X server starter, a
# scratch directory (set `work` before sourcing to choose it), the cycle under test ended and
# everything removed on exit (define extra_cleanup for more), and the shared helpers. A test
# sets `case` to name what it checks in its failure reports.
# A test never sleeps for a fixed time before it looks: it waits for what it checks (a pixel, a
# text on the screen, a file, a process) with wait_until, whose deadline a loaded machine does
# not reach; a sound one is there at once. The window's helpers read the desk at (X, Y), scale 1.
# The display libraries keep some memory to the end of the process; leaks of our own code are
# caught by the headless tests, which run without them.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb.sh"
work=${work:-$(mktemp -d)}
cycle=""
case=""
end_test() {
  [ -n "$cycle" ] && kill -KILL "$cycle" 2> /dev/null || true
  if declare -F extra_cleanup > /dev/null; then extra_cleanup; fi
  kill "${XVFB_PID:-}" 2> /dev/null || true
  rm -rf "$work"
}
trap end_test EXIT
fail() {
  echo "FAIL ($case): $*" >&2
  [ -f "$work/log" ] && sed 's/^/  iconbook: /' "$work/log" >&2
  exit 1
}
# How long anything waited for may take, in seconds.
deadline=${ICONBOOK_E2E_DEADLINE:-60}
# wait_until WHAT COMMAND...: runs the command until it holds; past the deadline, fails saying
# what never came, with the text the desk showed then.
wait_until() {
  local what=$1 end=$((SECONDS + deadline))
  shift
  until "$@"; do
    if [ "$SECONDS" -ge "$end" ]; then
      # With ICONBOOK_E2E_SHOTS=DIR the screen is left there too (PPM).
      [ -z "${ICONBOOK_E2E_SHOTS:-}" ] || "$probe" shot "$ICONBOOK_E2E_SHOTS/failed-$case.ppm" || true
      fail "$what: not so after $deadline s$(desk_text)"
    fi
    sleep 0.05
  done
}
# The desk's rows that show text, as x11-probe reads them ('?': a cell that is no character).
desk_text() {
  [ -n "${probe:-}" ] && [ -n "${X:-}" ] || return 0
  local row line
  printf '\n  the desk showed:'
  for row in $(seq 30); do
    line=$("$probe" cells "$X" "$Y" "$row" 1 80 2> /dev/null) || return 0
    [ -z "${line//[ ?]/}" ] || printf '\n  %2d: %s' "$row" "$line"
  done
}
# The text of cells FIRST to LAST of ROW of the desk, without the blanks around it.
text() { "$probe" cells "$X" "$Y" "$@" | sed 's/^ *//; s/ *$//'; }
# shows ROW TEXT: whether the row of the desk shows the text (UTF-8, as the launcher draws it);
# wait_text waits for it.
shows() { "$probe" shows "$X" "$Y" "$1" "$2"; }
wait_text() { wait_until "'$2' on row $1" shows "$1" "$2"; }
# type_text ROW TEXT: types the text into the prompt whose line is that row, checked. Under load
# xdotool now and then loses the key of a character (SDL gets no text for it), so the text goes
# with a mark: once the mark shows, every key before it has been read, and a text that came out
# otherwise is erased and typed again. The mark is then taken out.
type_text() {
  local attempt
  for attempt in 1 2 3; do
    xdotool type --delay 40 "$2~~"
    wait_until "the mark typed after '$2'" shows "$1" "~"
    if shows "$1" "$2~"; then
      xdotool key BackSpace BackSpace
      return
    fi
    echo "$case: the prompt did not show '$2' as typed; typed again"
    xdotool key $(printf 'BackSpace %.0s' $(seq 80))
  done
  fail "the prompt never showed '$2'$(desk_text)"
}
# The colour (RRGGBB) of a pixel of the desk; wait_colour X Y RRGGBB WHAT waits for it.
colour() { "$probe" pixels $((X + $1)) $((Y + $2)); }
colour_is() { [ "$(colour "$1" "$2")" = "$3" ]; }
wait_colour() { wait_until "$4 (pixel ($1, $2) $3)" colour_is "$1" "$2" "$3"; }
# The DOS form of a host path.
dos() { printf 'C:%s' "${1//\//\\}"; }
# A process counts as gone once it has ended, reaped or not.
alive() { [ -n "$(ps -o stat= -p "$1" 2> /dev/null | grep -v Z)" ]; }
gone() { ! alive "$1"; }
# Whether the launcher (process PID, a child of the test) sleeps for input with no timeout: all
# its input so far asked for is done (a start's drawing, a click's command). Its system call
# (/proc/PID/syscall, which the test may read of its child) is poll with a timeout of -1.
sleeps_idle() {
  local call timeout
  read -r call _ _ timeout _ < "/proc/$1/syscall" 2> /dev/null || return 1
  [ "$call" = 7 ] && [ "${timeout: -8}" = ffffffff ]
}
# A press shows nothing on the screen; that the launcher (process PID) holds it shows in its
# wake-ups: idle, it never wakes; holding a button, it polls it a hundred times a second.
# pressed PID BUTTON: presses the button and waits until the launcher has polled it a while.
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"; }
woke_since() { [ $(($(wakeups "$1") - $2)) -ge 20 ]; }
pressed() {
  local before
  before=$(wakeups "$1")
  xdotool mousedown "$2"
  wait_until "the launcher holding button $2" woke_since "$1" "$before"
}
