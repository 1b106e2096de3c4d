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
# Every target fuzz/CMakeLists.txt builds (one a fuzz/fuzz_*.cpp), so a new one is run too.
targets=()
for source in "$top"/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
for target in "${targets[@]}"; do mkdir -p "$work/$target"; done
cp "$top/assets/desk/book.dat" "$work/fuzz_book/sample.dat"
cp "$top/assets/desk/jot.mnu" "$work/fuzz_fields/jot.mnu"
cp "$build"/desk/*.pic "$work/fuzz_picture/"
printf 'move 10 10\nclick 20 8\nkey Enter\ntype abc\nchoose File | Exit\nwait 0.5\nshot a.png\n' \
  > "$work/fuzz_script/sample.script"
cp "$top/assets/desktop/iconbook.desktop" "$work/fuzz_desktop_entry/"
printf '[Desktop Entry]\nType=Application\nName=Quoted\nExec=sh -c "echo \\\\$HOME %%%%" %%U\n' \
  > "$work/fuzz_desktop_entry/quoted.desktop"
printf '@echo off\r\ncd C:\\tmp\r\ncall go "a b"\r\ncd C:\\desk\r\njot.bat\r\n' \
  > "$work/fuzz_execute_bat/launch.bat"
printf '@echo Have a Nice Day!\r\n' > "$work/fuzz_execute_bat/farewell.bat"
cp "$top/assets/desk/jot.mnu" "$work/fuzz_menus/jot.mnu"
cp "$top/assets/icons/iconbook.svg" "$work/fuzz_outside_picture/"
"$build/iconbook-pic" "$build/desk/terminal.pic" "$work/fuzz_outside_picture/terminal.png"
printf ' 3 \r\n' > "$work/fuzz_desk_notes/cpg"
printf 'Not run: the directory "C:\\x" does not exist\r\n' > "$work/fuzz_desk_notes/notice"
# The undo journal: a sound index and step, and one whose shared sizes wrap past 2^64 to the
# true sum; then the book the step left.
undo_step='iconbook undo step 1\nRetitle\n1\n%s %s 6 7 1 2\nabABC'
printf "iconbook undo journal 1\n1\n1 200\n\0$undo_step\0xyABCzz" 2 2 > "$work/fuzz_undo_journal/sound"
printf "iconbook undo journal 1\n1\n1 200\n\0$undo_step\0xyABCzz" 18446744073709551615 5 \
  > "$work/fuzz_undo_journal/wrapping"
printf '[sdl]\nfullscreen=false\n[autoexec]\n@mount c ~/dos > NUL\nmount -u d\nimgmount e cd.iso -t cdrom\nc:\n' \
  > "$work/fuzz_dos_config/dosbox.conf"
printf '0041:0000000018242442427E424242420000\n00E9:000008100000003C42427E4040423C00\n4E00:00000000000000000000FFFE0000000000000000000000000000000000000000\n' \
  > "$work/fuzz_unifont/sample.hex"
for target in "${targets[@]}"; do
  echo "iconbook: $target for ${seconds}s"
  # The corpus is named relative to where the target starts, as a user would name it.
  (cd "$work" && "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    "$target" > "$work/$target.log" 2>&1) || {
    tail -n 40 "$work/$target.log"
    echo "iconbook: $target failed" >&2
    exit 1
  }
  grep -E '^stat::number_of_executed_units' "$work/$target.log" | sed "s/^/  /"
done
