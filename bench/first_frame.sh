#!/usr/bin/env bash
# Time from process start to the first frame on the X screen, under Xvfb, side by side: the
# emptiest SDL window against the launcher showing the sample desk. Also a drag's input-to-screen
# delay: how long after the pointer moves the dragged icon shows at its new place.
# Usage: bench/first_frame.sh BUILD_DIR   (configured with -DICONBOOK_BENCH=ON)
set -euo pipefail
build=$(cd "${1:-build-release}" && pwd)
probe=$build/x11-probe
work=$(mktemp -d)
display=:$((80 + RANDOM % 9))
Xvfb "$display" -screen 0 1000x800x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 50); do "$probe" pixels 0 0 > /dev/null 2>&1 && break; sleep 0.1; done
# The window is centred on the screen: its pixel (300, 100), white desk, is at (480, 260).
now_ms() { date +%s%3N; }
first_frame() {  # COMMAND...: ms until the screen's (480, 260) is no longer the root's black
  local start end
  start=$(now_ms)
  "$@" &
  local pid=$!
  until [ "$("$probe" pixels 480 260)" != 000000 ]; do :; done
  end=$(now_ms)
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  echo $((end - start))
}
runs=10
empty=0
desk=0
cp "$build/desk/"* "$work/"
cd "$work"
for _ in $(seq $runs); do
  empty=$((empty + $(first_frame "$build/bench/empty-window")))
  desk=$((desk + $(first_frame "$build/iconbook-desk")))
  cp "$build/desk/book.dat" "$build/desk/cpg.~~" "$work/" 2> /dev/null || true
done
echo "first frame: empty SDL window $((empty / runs)) ms, launcher's desk $((desk / runs)) ms (mean of $runs)"

# Drag delay: the sample desk's first icon (terminal.pic at 40, 40) is dragged right 10 pixels at
# a time; each step is timed until the picture's pixel (1, 3), black, shows at its new place,
# where the old place showed white.
"$build/iconbook-desk" &
launcher=$!
sleep 1.5
xdotool mousemove 220 220 mousedown 3
sleep 0.3
total=0
steps=20
for i in $(seq $steps); do
  start=$(date +%s%N)
  xdotool mousemove $((220 + 10 * i)) 220
  until [ "$("$probe" pixels $((180 + 41 + 10 * i)) 203)" = 000000 ]; do :; done
  total=$((total + ($(date +%s%N) - start) / 1000))
done
xdotool mouseup 3
# What the measuring itself costs: a move and one probe of a pixel that is already right.
base=0
for i in $(seq $steps); do
  start=$(date +%s%N)
  xdotool mousemove $((220 + 10 * steps)) 221
  "$probe" pixels 10 10 > /dev/null
  base=$((base + ($(date +%s%N) - start) / 1000))
done
echo "drag: the measuring alone takes $((base / steps / 1000)) ms a move"
kill $launcher
echo "drag: input to screen $((total / steps / 1000)) ms on average over $steps moves (the probe's own time included)"
