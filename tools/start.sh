#!/usr/bin/env bash
# Sets everything up and starts the launcher in its window on a ready sample desk, saying at
# each step what it does and about how long it takes.
# Usage: tools/start.sh [DESK]   (the desk defaults to ~/.local/share/iconbook)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# The window needs a display: say so before installing and building anything.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "iconbook: the launcher's window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY" >&2
  echo "is set: start this from a desktop session (nothing was installed or built)" >&2
  exit 1
fi
echo "iconbook: step 1 of 3: the Debian packages the build and the sample desk need"
"$top/tools/install-deps.sh"
echo "iconbook: step 1 of 3 done: every package is there"

build=$top/build-release
jobs=$(nproc)
# A whole build takes about 90 seconds of one processor's time, shared by the processors (a
# loaded machine takes longer); a tree built before needs only what changed.
if [ -x "$build/iconbook" ]; then
  echo "iconbook: step 2 of 3: bringing the Release build in $build up to date (seconds)"
else
  echo "iconbook: step 2 of 3: building the launcher in $build, $jobs jobs at a time:" \
    "about $((90 / jobs + 10)) seconds on an idle machine"
fi
started=$SECONDS
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DICONBOOK_TESTS=OFF > /dev/null
log=$(mktemp -t iconbook-build.XXXXXX)
# The compiler's lines go to a log; the terminal gets how far the build is.
progress() {
  local line percent=0
  while read -r line; do
    case "$line" in
      "["*"%]"*)
        percent=$(echo "${line:1:3}" | tr -d ' ')
        [ -t 1 ] && printf '\riconbook: %s%% built' "$percent"
        ;;
    esac
  done
  [ -t 1 ] && echo
  return 0
}
set +e
cmake --build "$build" -j"$jobs" 2>&1 | tee "$log" | progress
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  tail -n 30 "$log" >&2
  echo "iconbook: the build failed; its whole output is in $log" >&2
  exit 1
fi
rm -f "$log"
echo "iconbook: step 2 of 3 done in $((SECONDS - started)) seconds"
echo "iconbook: step 3 of 3: starting iconbook on ${1:-~/.local/share/iconbook}"
exec "$build/iconbook" "$@"
