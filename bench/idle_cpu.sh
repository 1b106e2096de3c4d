#!/usr/bin/env bash
# The processor time an idle launcher uses in its window over 10 seconds, under Xvfb.
# Usage: bench/idle_cpu.sh BUILD_DIR   (needs xvfb)
set -euo pipefail
build=$(cd "${1:-build-release}" && pwd)
desk=$(mktemp -d)
cp "$build/desk/"* "$desk/"
source "$(dirname "$0")/../tools/xvfb.sh"
start_xvfb 1280x1024x24
xvfb=$XVFB_PID
trap 'kill $xvfb 2>/dev/null; rm -rf "$desk"' EXIT
cd "$desk"
"$build/iconbook-desk" &
launcher=$!
sleep 2  # start-up done
ticks_per_second=$(getconf CLK_TCK)
read -r -a before < "/proc/$launcher/stat"
sleep 10
read -r -a after < "/proc/$launcher/stat"
kill $launcher
# The launcher closes normally on SIGTERM; the X server is stopped once it has.
wait $launcher 2> /dev/null || true
used=$(( (after[13] + after[14]) - (before[13] + before[14]) ))
awk -v t="$used" -v hz="$ticks_per_second" 'BEGIN { printf "idle launcher: %.2f s of processor time in 10 s (%.2f%% of one core)\n", t/hz, t/hz*10 }'
