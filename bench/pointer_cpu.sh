#!/usr/bin/env bash
# Processor time and wake-ups while the pointer moves at about 100 moves a second, under Xvfb
# (no GPU: a software rasterizer draws), side by side with the emptiest SDL window under the
# same motion: over the desk with no button down, and dragging an icon with the right button.
# Rounds interleaved; the least, median and most of each and of the ratio within a round. The launcher draws as it would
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
  t0=$(run_ns "$pid")
  s0=$(switches "$pid")
  start=$(date +%s%N)
  # shellcheck disable=SC2086
  xdotool $moves
  end=$(date +%s%N)
  t1=$(run_ns "$pid")
  s1=$(switches "$pid")
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  cp "$build/desk/book.dat" "$build/desk/cpg.~~" "$desk/" 2> /dev/null || true
  awk -v t=$((t1 - t0)) -v s=$((s1 - s0)) -v ns=$((end - start)) \
    'BEGIN { printf "%.3f %.0f\n", 100 * t / ns, s / (ns / 1e9) }'
}

spread() { sort -g | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.2f-%.2f-%.2f\n", v[1], m, v[NR] }'; }

for kind in plain dragging; do
  empty_cpu=() empty_wakes=() desk_cpu=() desk_wakes=() ratios=()
  for _ in $(seq "$rounds"); do
    read -r e ew < <(busy "${!kind}" "$build/bench/empty-window")
    read -r l lw < <(busy "${!kind}" "$build/iconbook-desk")
    empty_cpu+=("$e") empty_wakes+=("$ew") desk_cpu+=("$l") desk_wakes+=("$lw")
    ratios+=("$(awk -v e="$e" -v l="$l" 'BEGIN { print (e > 0 ? l / e : 0) }')")
  done
  label="pointer moving at 100 Hz"
  [ "$kind" = dragging ] && label="right-button drag at 100 Hz"
  printf '%s: launcher %s%% of a core (%s wake-ups a second), empty SDL window %s%% (%s), ratio %s (least-median-most of %d rounds of %d s; goal <= 5%% and <= 1.2x)\n' \
    "$label" "$(printf '%s\n' "${desk_cpu[@]}" | spread)" "$(printf '%s\n' "${desk_wakes[@]}" | median)" \
    "$(printf '%s\n' "${empty_cpu[@]}" | spread)" "$(printf '%s\n' "${empty_wakes[@]}" | median)" \
    "$(printf '%s\n' "${ratios[@]}" | spread)" "$rounds" "$seconds"
done
