#!/usr/bin/env bash
# Processor time and wake-ups while the pointer moves at about 100 moves a second, under Xvfb
# (no GPU: a software rasterizer draws), side by side with the emptiest SDL window under the
# same motion: over the desk with no button down, and dragging an icon with the right button.
# Rounds interleaved; the median of each and the ratio printed. The launcher draws as it would
# here by itself; PRESENT=texture or surface measures one way of drawing against the other.
# Usage: [PRESENT=...] bench/pointer_cpu.sh BUILD_DIR [ROUNDS] [SECONDS]   (-DICONBOOK_BENCH=ON)
set -euo pipefail
build=$(cd "${1:-build-release}" && pwd)
rounds=${2:-3}
seconds=${3:-5}
desk=$(mktemp -d)
cp "$build/desk/"* "$desk/"
source "$(dirname "$0")/../tools/xvfb.sh"
source "$(dirname "$0")/books.sh"
start_xvfb 1280x1024x24
xvfb=$XVFB_PID
trap 'kill $xvfb 2>/dev/null; rm -rf "$desk"' EXIT
cd "$desk"
[ -n "${PRESENT:-}" ] && export ICONBOOK_PRESENT=$PRESENT
ticks_per_second=$(getconf CLK_TCK)

# One xdotool run: a circle of moves 10 ms apart around (CX, CY); with "drag", the right button
# is pressed first on the sample desk's first icon, at the window's (50, 50), and let go after.
moves() {
  local cx=$1 cy=$2 drag=$3 list=()
  [ "$drag" = drag ] && list+=(mousemove 370 322 mousedown 3 sleep 0.1)
  for i in $(seq 0 $((seconds * 100 - 1))); do
    read -r x y < <(awk -v i="$i" -v cx="$cx" -v cy="$cy" 'BEGIN { a = i * 0.05; printf "%d %d\n", cx + 100 * cos(a), cy + 80 * sin(a) }')
    list+=(mousemove "$x" "$y" sleep 0.01)
  done
  [ "$drag" = drag ] && list+=(mouseup 3)
  echo "${list[@]}"
}
plain=$(moves 640 540 no)
dragging=$(moves 470 402 drag)

busy() {  # MOVES COMMAND...: "% of a core, wake-ups a second" while the moves run over it
  local moves=$1
  shift
  "$@" > /dev/null 2>&1 &
  local pid=$!
  sleep 2  # started and idle
  local t0 s0 t1 s1 start end
  t0=$(ticks "$pid")
  s0=$(switches "$pid")
  start=$(date +%s%N)
  # shellcheck disable=SC2086
  xdotool $moves
  end=$(date +%s%N)
  t1=$(ticks "$pid")
  s1=$(switches "$pid")
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  cp "$build/desk/book.dat" "$build/desk/cpg.~~" "$desk/" 2> /dev/null || true
  awk -v t=$((t1 - t0)) -v s=$((s1 - s0)) -v hz="$ticks_per_second" -v ns=$((end - start)) \
    'BEGIN { printf "%.2f %.0f\n", 100 * t / hz / (ns / 1e9), s / (ns / 1e9) }'
}

for kind in plain dragging; do
  empty_cpu=() desk_cpu=() desk_wakes=()
  for _ in $(seq "$rounds"); do
    read -r cpu _ < <(busy "${!kind}" "$build/bench/empty-window")
    empty_cpu+=("$cpu")
    read -r cpu wakes < <(busy "${!kind}" "$build/iconbook-desk")
    desk_cpu+=("$cpu")
    desk_wakes+=("$wakes")
  done
  e=$(printf '%s\n' "${empty_cpu[@]}" | median)
  l=$(printf '%s\n' "${desk_cpu[@]}" | median)
  w=$(printf '%s\n' "${desk_wakes[@]}" | median)
  label="pointer moving at 100 Hz"
  [ "$kind" = dragging ] && label="right-button drag at 100 Hz"
  awk -v e="$e" -v l="$l" -v w="$w" -v lab="$label" -v n="$rounds" -v s="$seconds" \
    'BEGIN { printf "%s: launcher %.2f%% of a core (%d wake-ups a second), empty SDL window %.2f%%, ratio %.1f (goal <= 5%% and <= 1.2x; medians of %d rounds of %d s)\n", lab, l, w, e, (e > 0 ? l / e : 0), n, s }'
done
