#!/usr/bin/env bash
# Sets everything up and starts the launcher in its window on a ready sample desk.
# Usage: tools/start.sh [DESK]   (the desk defaults to ~/.local/share/iconbook)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh"
cmake -S "$top" -B "$top/build-release" -DCMAKE_BUILD_TYPE=Release -DICONBOOK_TESTS=OFF > /dev/null
cmake --build "$top/build-release" -j"$(nproc)"
exec "$top/build-release/iconbook" "$@"
