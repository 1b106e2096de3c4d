#!/usr/bin/env bash
# A relaunch: the launcher ends on a double click, a program that exits at once runs, and the
# launcher shows the desk again. Timed over the headless cycle, minus one plain start, so it
# counts what a relaunch adds. Usage: bench/relaunch.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:-build-release}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/desk"
# A desk with its own book is not filled from the sample: it brings the menus and pictures.
cp "$build"/desk/*.pic "$build"/desk/jot.mnu "$work/desk/"
printf 'P\r\n{\r\nmusic.pic\r\n[\r\n100\r\n100\r\ntrue\r\nC:\\tmp\r\n]\r\n}\r\n' > "$work/desk/book.dat"
printf 'wait 0.05\ndclick 110 110\nwait 0.1\n' > "$work/launch.script"
printf 'close\nwait 0.05\n' > "$work/close.script"
runs=20
start=$(date +%s%N)
for _ in $(seq $runs); do "$build/iconbook" --script "$work/close.script" "$work/desk" > /dev/null; done
middle=$(date +%s%N)
for _ in $(seq $runs); do
  "$build/iconbook" --script "$work/launch.script" --script "$work/close.script" "$work/desk" > /dev/null
done
end=$(date +%s%N)
awk -v one=$(( (middle - start) / runs )) -v two=$(( (end - middle) / runs )) \
  'BEGIN { printf "one start: %.1f ms; start, launch and relaunch: %.1f ms; a relaunch adds %.1f ms\n", one/1e6, two/1e6, (two-one)/1e6 }'
