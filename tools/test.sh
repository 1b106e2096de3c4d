#!/usr/bin/env bash
# Builds the test build (with AddressSanitizer and UndefinedBehaviorSanitizer) and runs the
# whole test suite; ends with the test runner's summary.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh" test
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Debug -DICONBOOK_SANITIZE=ON > /dev/null
cmake --build "$top/build" -j"$(nproc)"
cd "$top/build"
ctest --output-on-failure -j"$(nproc)"
