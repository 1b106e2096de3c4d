#!/usr/bin/env bash
# Sets everything up and starts the launcher in its window on a ready sample desk.
# Usage: tools/start.sh [DESK]   (the desk defaults to ~/.local/share/iconbook)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# The window needs a display: say so before installing and building anything.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "iconbook: the launcher's window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY" >&2
  echo "is set: start this from a desktop session (nothing was installed or built)" >&2
  exit 1
fi
"$top/tools/install-deps.sh"
cmake -S "$top" -B "$top/build-release" -DCMAKE_BUILD_TYPE=Release -DICONBOOK_TESTS=OFF > /dev/null
cmake --build "$top/build-release" -j"$(nproc)"
exec "$top/build-release/iconbook" "$@"
