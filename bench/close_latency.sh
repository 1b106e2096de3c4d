#!/usr/bin/env bash
# How soon a stop ends the launcher in its window: SIGTERM to iconbook while the desk shows a
# dragged icon, until the process has saved the page and ended, over several rounds under
# Xvfb. The promise to users is half a second. Usage: bench/close_latency.sh BUILD_DIR [ROUNDS]
set -euo pipefail
build=$(cd "${1:-build-release}" && pwd)
rounds=${2:-10}
source "$(dirname "$0")/../tools/xvfb.sh"
work=$(mktemp -d)
cleanup() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1000x800x24
times=()
for round in $(seq "$rounds"); do
  desk=$work/desk$round
  mkdir -p "$desk"
  cp "$build"/desk/*.pic "$build"/desk/jot.mnu "$desk/"
  printf 'One\r\n{\r\nmusic.pic\r\n[\r\n100\r\n100\r\nmark\r\nC:\\\r\n]\r\n}\r\n' > "$desk/book.dat"
  "$build/iconbook" "$desk" > /dev/null 2>&1 &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^iconbook' | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  sleep 0.3
  # A drag, so that the close has a page to save.
  xdotool mousemove $((X + 110)) $((Y + 110)) mousedown 3
  xdotool mousemove $((X + 200)) $((Y + 200)) mouseup 3
  sleep 0.3
  sent=$(date +%s%N)
  kill -TERM "$pid"
  wait "$pid" || true
  ended=$(date +%s%N)
  times+=($(((ended - sent) / 1000000)))
done
printf '%s\n' "${times[@]}" | sort -n | awk -v goal=500 '
  { t[NR] = $1 }
  END {
    median = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "close after SIGTERM: median %d ms, slowest %d ms over %d rounds (goal <= %d ms) %s\n",
           median, t[NR], NR, goal, t[NR] <= goal ? "met" : "MISSED"
  }'
