#!/usr/bin/env bash
# Builds and tests both configurations with warnings as errors: the test build (Debug with
# AddressSanitizer and UndefinedBehaviorSanitizer) in build/, then the Release build that users
# and packagers get in build-release/, with the measurements (bench/); ends with the test
# runner's summary of each. First the fuzz targets are built and each runs for a short while
# (tools/fuzz_smoke.sh).
# ICONBOOK_JOBS sets the number of parallel jobs (default: every processor).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${ICONBOOK_JOBS:-$(nproc)}
"$top/tools/install-deps.sh" test

build_and_test() {
  local dir=$1
  shift
  echo "iconbook: building and testing $dir $*"
  cmake -S "$top" -B "$top/$dir" -DICONBOOK_WERROR=ON -DICONBOOK_TESTS=ON "$@" > /dev/null
  cmake --build "$top/$dir" -j"$jobs"
  (cd "$top/$dir" && ctest --output-on-failure -j"$jobs")
}

bash "$top/tools/fuzz_smoke.sh"
build_and_test build -DCMAKE_BUILD_TYPE=Debug -DICONBOOK_SANITIZE=ON
build_and_test build-release -DCMAKE_BUILD_TYPE=Release -DICONBOOK_BENCH=ON
