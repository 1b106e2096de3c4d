#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs each for a short while on a corpus seeded from the sample desk, so that a
# reader of outside input that crashes, or a target that no longer builds, fails the run.
# ICONBOOK_FUZZ_SECONDS sets each target's time (default 15).
# Usage: tools/fuzz_smoke.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${ICONBOOK_FUZZ_SECONDS:-15}
jobs=${ICONBOOK_JOBS:-$(nproc)}
build=$top/build-fuzz
echo "iconbook: building the fuzz targets in $build"
CXX=clang++ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DICONBOOK_FUZZ=ON \
  -DICONBOOK_TESTS=OFF -DICONBOOK_WERROR=ON > /dev/null
cmake --build "$build" -j"$jobs" > "$build/build.log" || { cat "$build/build.log"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/fuzz_book" "$work/fuzz_fields" "$work/fuzz_picture" "$work/fuzz_script"
cp "$top/assets/desk/book.dat" "$work/fuzz_book/sample.dat"
cp "$top/assets/desk/jot.mnu" "$work/fuzz_fields/jot.mnu"
cp "$build"/desk/*.pic "$work/fuzz_picture/"
printf 'move 10 10\nclick 20 8\nkey Enter\ntype abc\nchoose File | Exit\nwait 0.5\nshot a.png\n' \
  > "$work/fuzz_script/sample.script"
for target in fuzz_book fuzz_fields fuzz_picture fuzz_script; do
  echo "iconbook: $target for ${seconds}s"
  (cd "$work" && "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    "$work/$target" > "$work/$target.log" 2>&1) || {
    tail -n 40 "$work/$target.log"
    echo "iconbook: $target failed" >&2
    exit 1
  }
  grep -E '^stat::number_of_executed_units' "$work/$target.log" | sed "s/^/  /"
done
