#!/usr/bin/env bash
# Time from process start to the first frame on the X screen, under Xvfb, side by side: the
# emptiest SDL window against the launcher showing the sample desk. Also a drag's input-to-screen
# delay: how long after the pointer moves the dragged icon shows at its new place.
# Usage: [PAGES="1000 10000 30000"] [RUNS=7] bench/first_frame.sh BUILD_DIR   (configured with
# -DICONBOOK_BENCH=ON); each launcher start is paired with an empty window's, interleaved.
set -euo pipefail
build=$(cd "${1:-build-release}" && pwd)
probe=$build/x11-probe
work=$(mktemp -d)
source "$(dirname "$0")/../tools/xvfb.sh"
start_xvfb 1000x800x24
xvfb=$XVFB_PID
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do "$probe" pixels 0 0 > /dev/null 2>&1 && break; sleep 0.1; done
# The window is centred on the screen: its pixel (300, 100), white desk, is at (480, 260).
first_frame() {  # COMMAND...: ms until the screen's (480, 260) is no longer the root's black
  local start end
  start=$(date +%s%N)
  "$@" &
  local pid=$!
  # One probe polls, so that no process start lies between two looks at the screen.
  end=$("$probe" until-not 480 260 000000 30)
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%d\n", e - s / 1e6 }'
}
source "$(dirname "$0")/books.sh"
runs=${RUNS:-7}
cp "$build/desk/"* "$work/"
cd "$work"
for book in sample ${PAGES:-1000 10000 30000}; do
  empty=()
  desk=()
  for _ in $(seq "$runs"); do
    if [ "$book" = sample ]; then cp "$build/desk/book.dat" "$work/"; else write_book "$book" > "$work/book.dat"; fi
    echo "1 " > "$work/cpg.~~"
    empty+=("$(first_frame "$build/bench/empty-window")")
    desk+=("$(first_frame "$build/iconbook-desk")")
  done
  e=$(printf '%s\n' "${empty[@]}" | median)
  d=$(printf '%s\n' "${desk[@]}" | median)
  label="the sample book"
  [ "$book" = sample ] || label="a book of $book pages"
  awk -v e="$e" -v d="$d" -v l="$label" -v n="$runs" 'BEGIN { printf "first frame: empty SDL window %d ms, launcher with %s %d ms, ratio %.2f (goal <= 1.2; medians of %d)\n", e, l, d, d / e, n }'
done
cp "$build/desk/book.dat" "$work/"

# Drag delay: the sample desk's first icon (terminal.pic at 40, 40) is dragged right 10 pixels at
# a time; each step is timed until the picture's pixel (1, 3), black, shows at its new place,
# where the old place showed white.
"$build/iconbook-desk" &
launcher=$!
sleep 1.5
xdotool mousemove 220 220 mousedown 3
sleep 0.3
steps=20
total=0
for i in $(seq $steps); do
  ms=$("$probe" move-until $((220 + 10 * i)) 220 $((180 + 41 + 10 * i)) 203 000000)
  total=$(awk -v a="$total" -v b="$ms" 'BEGIN { print a + b }')
done
xdotool mouseup 3
awk -v t="$total" -v n="$steps" 'BEGIN { printf "drag: input to screen %.1f ms on average over %d moves\n", t / n, n }'
kill $launcher
# The launcher closes normally on SIGTERM; the X server is stopped once it has.
wait $launcher 2> /dev/null || true
