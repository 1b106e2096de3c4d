#!/usr/bin/env bash
# A relaunch in the real window, as a user sees it: a double click launches a program that
# waits a little and ends, with no input after the launch; timed from the program's end (the
# time it writes as its last act) until the desk shows again, under Xvfb through the
# one-window cycle (`iconbook DESK`), at 1 and 30,000 pages; the anchor is the emptiest SDL
# window that runs the same line at a click and paints itself again after its waitpid. Runs
# interleaved, each a median of ROUNDS relaunches of each; the least, median and most of the
# runs' medians, and of their ratios to the anchor of the same run, are printed.
# Usage: [PAGES="1 30000"] [RUNS=3] [ROUNDS=9] bench/relaunch.sh BUILD_DIR   (configured with
# -DICONBOOK_BENCH=ON)
set -euo pipefail
build=$(cd "${1:-build-release}" && pwd)
probe=$build/x11-probe
rounds=${ROUNDS:-9}
runs=${RUNS:-3}
work=$(mktemp -d)
source "$(dirname "$0")/../tools/xvfb.sh"
source "$(dirname "$0")/books.sh"
start_xvfb 1000x800x24
xvfb=$XVFB_PID
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
line="sleep 0.3; date +%s%N > $work/ended"
# The window is centred: its pixel (300, 100), on the white desk away from the icons, is the
# screen's (480, 260); the running view dims it.
px=480 py=260

# COMMAND...: the median over the rounds of the milliseconds from the program's end to the
# white desk shown again, each round a double click on the first icon at the window's (50, 80).
relaunches() {
  "$@" > /dev/null 2>&1 &
  local pid=$! times=() shown ended
  "$probe" until $px $py ffffff 30 > /dev/null
  sleep 0.5
  for _ in $(seq "$rounds"); do
    rm -f "$work/ended"
    xdotool mousemove 230 240 click --repeat 2 --delay 60 1
    "$probe" until-not $px $py ffffff 5 > /dev/null
    shown=$("$probe" until $px $py ffffff 30)
    ended=$(cat "$work/ended")
    times+=("$(awk -v s="$shown" -v e="$ended" 'BEGIN { printf "%.2f\n", s - e / 1e6 }')")
    sleep 0.3
  done
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  printf '%s\n' "${times[@]}" | median
}

spread() { sort -g | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.2f-%.2f-%.2f\n", v[1], m, v[NR] }'; }

pages_list=${PAGES:-1 30000}
for pages in $pages_list; do
  mkdir -p "$work/desk$pages"
  cp "$build"/desk/*.pic "$build"/desk/jot.mnu "$work/desk$pages/"
  write_book "$pages" "$line" > "$work/desk$pages/book.dat"
  echo "1 " > "$work/desk$pages/cpg.~~"
done
declare -A took ratio
anchors=()
for _ in $(seq "$runs"); do
  anchor=$(relaunches "$build/bench/empty-window" --run "$line")
  anchors+=("$anchor")
  for pages in $pages_list; do
    t=$(relaunches "$build/iconbook" "$work/desk$pages")
    took[$pages]+="$t "
    ratio[$pages]+="$(awk -v a="$anchor" -v t="$t" 'BEGIN { print t / a }') "
  done
done
a=$(printf '%s\n' "${anchors[@]}" | spread)
for pages in $pages_list; do
  # shellcheck disable=SC2086
  printf 'relaunch in the window, %d pages: %s ms from the program'"'"'s end to the desk; empty SDL window %s ms; ratio %s (least-median-most of %d runs, each a median of %d; goal: within a frame, <= 16 ms, <= 1.2x)\n' \
    "$pages" "$(printf '%s\n' ${took[$pages]} | spread)" "$a" "$(printf '%s\n' ${ratio[$pages]} | spread)" "$runs" "$rounds"
done
