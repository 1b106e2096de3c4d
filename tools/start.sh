#!/usr/bin/env bash
# Sets everything up and starts the launcher in its window on a ready sample desk.
# Usage: tools/start.sh [DESK]   (the desk defaults to ~/.local/share/iconbook)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh"
cmake -S "$top" -B "$top/build-release" -DCMAKE_BUILD_TYPE=Release -DICONBOOK_TESTS=OFF > /dev/null
cmake --build "$top/build-release" -j"$(nproc)"
if [ -x "$top/build-release/iconbook" ]; then
  exec "$top/build-release/iconbook" "$@"
fi
# Until the relaunch cycle exists: the window alone, on a copy of the sample desk.
desk=${1:-${XDG_DATA_HOME:-$HOME/.local/share}/iconbook}
mkdir -p "$desk"
cp -n "$top/build-release/desk/"* "$desk/" 2>/dev/null || true
cd "$desk"
exec "$top/build-release/iconbook-desk"
