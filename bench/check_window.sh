#!/usr/bin/env bash
# Check the Book... in the real window under Xvfb: how soon a key is read while a 10,000-page
# check runs, and from an Esc to the desk (bench/check_window.cpp).
# Usage: [ROUNDS=9] bench/check_window.sh BUILD_DIR   (configured with -DICONBOOK_BENCH=ON)
set -euo pipefail
build=$(cd "${1:-build-release}" && pwd)
source "$(dirname "$0")/../tools/xvfb.sh"
start_xvfb 1000x800x24
trap 'kill $XVFB_PID 2>/dev/null' EXIT
"$build/bench/check-window" "${ROUNDS:-9}"
