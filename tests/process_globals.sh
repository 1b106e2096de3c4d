#!/usr/bin/env bash
# Lists the globals the floor libraries keep that can change while the launcher runs (their
# .data and .bss objects, function statics included) and compares them with
# tests/process_globals.txt. A global that is new here must be put back by its floor's
# Reset...Globals (called by ResetProcessState, app/process_state.h) and then be listed.
# Usage: process_globals.sh KNOWN_LIST LIBRARY...
set -euo pipefail
known=$1
shift
found=$(for library in "$@"; do objdump -t "$library"; done |
  awk '/ O \.(bss|data|tbss|tdata)[ \t]/ {print $NF}' | c++filt | grep 'iconbook::' |
  sed -e 's/(anonymous namespace):://g' -e 's/^guard variable for //' | sort -u)
listed=$(grep -v '^#' "$known" | sed -e 's/ *#.*//' -e '/^$/d' | sort -u)
if [ "$found" != "$listed" ]; then
  echo "process-wide globals differ from $known (< built, > listed):"
  diff <(echo "$found") <(echo "$listed") || true
  echo "Put a new global back in its floor's Reset...Globals, then list it; list a constant"
  echo "that is built at run time (a static const std::string) under the constants."
  exit 1
fi
echo "$(echo "$found" | wc -l) process-wide globals, each put back by ResetProcessState or the cycle's"
