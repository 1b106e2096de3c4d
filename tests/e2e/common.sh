# Sourced by the end-to-end tests of the relaunch cycle in its window: the X server starter, a
# scratch directory (set `work` before sourcing to choose it), the cycle under test ended and
# everything removed on exit (define extra_cleanup for more), and the shared helpers. A test
# sets `case` to name what it checks in its failure reports.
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
# The DOS form of a host path.
dos() { printf 'C:%s' "${1//\//\\}"; }
# A process counts as gone once it has ended, reaped or not.
alive() { [ -n "$(ps -o stat= -p "$1" 2> /dev/null | grep -v Z)" ]; }
