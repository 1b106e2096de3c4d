#!/usr/bin/env bash
# Processor time while the pointer moves over the desk at about 100 moves a second, under
# Xvfb, side by side with the emptiest SDL window under the same motion: rounds interleaved,
# the median of each and their difference printed.
# Usage: bench/pointer_cpu.sh BUILD_DIR [ROUNDS] [SECONDS]   (configured with -DICONBOOK_BENCH=ON)
set -euo pipefail
build=$(cd "${1:-build-release}" && pwd)
rounds=${2:-3}
seconds=${3:-5}
desk=$(mktemp -d)
cp "$build/desk/"* "$desk/"
source "$(dirname "$0")/../tools/xvfb.sh"
start_xvfb 1280x1024x24
xvfb=$XVFB_PID
trap 'kill $xvfb 2>/dev/null; rm -rf "$desk"' EXIT
cd "$desk"
ticks_per_second=$(getconf CLK_TCK)

# One xdotool run: a circle of moves over the centred window's desk, 10 ms apart.
moves=()
for i in $(seq 0 $((seconds * 100 - 1))); do
  read -r x y < <(awk -v i="$i" 'BEGIN { a = i * 0.05; printf "%d %d\n", 640 + 200 * cos(a), 540 + 150 * sin(a) }')
  moves+=(mousemove "$x" "$y" sleep 0.01)
done

busy_percent() {  # COMMAND...: % of one core it uses while the pointer moves over it
  "$@" > /dev/null 2>&1 &
  local pid=$!
  sleep 2  # started and idle
  local before after start end
  read -r -a before < "/proc/$pid/stat"
  start=$(date +%s%N)
  xdotool "${moves[@]}"
  end=$(date +%s%N)
  read -r -a after < "/proc/$pid/stat"
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  awk -v t=$(((after[13] + after[14]) - (before[13] + before[14]))) -v hz="$ticks_per_second" \
    -v ns=$((end - start)) 'BEGIN { printf "%.2f\n", 100 * t / hz / (ns / 1e9) }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

empty=()
launcher=()
for _ in $(seq "$rounds"); do
  empty+=("$(busy_percent "$build/bench/empty-window")")
  launcher+=("$(busy_percent "$build/iconbook-desk")")
  cp "$build/desk/book.dat" "$build/desk/cpg.~~" "$desk/" 2> /dev/null || true
done
e=$(printf '%s\n' "${empty[@]}" | median)
l=$(printf '%s\n' "${launcher[@]}" | median)
echo "pointer moving at 100 Hz: empty SDL window ${e}% of a core, launcher's desk ${l}% (medians of $rounds rounds of ${seconds} s; goal <= 3%)"
