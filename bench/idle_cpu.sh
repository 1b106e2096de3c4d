#!/usr/bin/env bash
# An idle launcher in its window, under Xvfb, side by side with the emptiest SDL window that
# waits with SDL_WaitEvent: wake-ups a second (the context switches of all the process's
# threads) and processor time, over SECONDS; then the same for the launcher while a program it
# launched runs (the one-window cycle, `iconbook DESK`, waiting for a `sleep`).
# Usage: bench/idle_cpu.sh BUILD_DIR [SECONDS]   (configured with -DICONBOOK_BENCH=ON)
set -euo pipefail
build=$(cd "${1:-build-release}" && pwd)
seconds=${2:-10}
work=$(mktemp -d)
source "$(dirname "$0")/../tools/xvfb.sh"
source "$(dirname "$0")/books.sh"
start_xvfb 1280x1024x24
xvfb=$XVFB_PID
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
ticks_per_second=$(getconf CLK_TCK)

# PID LABEL: wake-ups a second and % of a core over the measured time.
measure() {
  local s0 t0 s1 t1
  s0=$(switches "$1")
  t0=$(ticks "$1")
  sleep "$seconds"
  s1=$(switches "$1")
  t1=$(ticks "$1")
  awk -v s=$((s1 - s0)) -v t=$((t1 - t0)) -v hz="$ticks_per_second" -v secs="$seconds" -v l="$2" \
    'BEGIN { printf "%-44s %6.1f wake-ups a second, %.3f%% of one core\n", l, s / secs, 100 * t / hz / secs }'
}
stop() {
  kill "$1" 2> /dev/null || true
  wait "$1" 2> /dev/null || true
}

"$build/bench/empty-window" &
anchor=$!
sleep 2
measure $anchor "empty SDL window (SDL_WaitEvent):"
stop $anchor

mkdir "$work/desk"
cp "$build/desk/"* "$work/desk/"
(cd "$work/desk" && exec "$build/iconbook-desk") &
launcher=$!
sleep 2  # start-up done
measure $launcher "idle launcher:"
stop $launcher

# A desk whose one icon runs `sleep`: the launcher waits for it in its window.
mkdir "$work/cycle"
cp "$build"/desk/*.pic "$build"/desk/jot.mnu "$work/cycle/"
printf 'P\r\n{\r\nmusic.pic\r\n[\r\n100\r\n100\r\nsleep %d\r\nC:\\tmp\r\n]\r\n}\r\n' \
  $((seconds + 10)) > "$work/cycle/book.dat"
"$build/iconbook" "$work/cycle" > /dev/null 2>&1 &
cycle=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^iconbook' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
sleep 1
xdotool mousemove $((X + 110)) $((Y + 110)) click 1 click 1
sleep 2
pgrep -f "^sleep $((seconds + 10))" > /dev/null || { echo "the launched program is not running" >&2; ps -ef --forest | grep -A3 "[i]conbook" >&2; }
measure $cycle "launcher while its program runs:"
stop $cycle
