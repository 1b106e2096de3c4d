#!/usr/bin/env bash
# A start of the launcher owns its state in its Session; what lives as long as the process is
# in host/process_wide.cpp alone. Lists every writable global of the floors' libraries (their
# .data and .bss objects, function statics included) and fails when any is defined outside it.
# Usage: process_wide_state.sh LIBRARY...
set -euo pipefail
found=$(for library in "$@"; do
  objdump -t "$library" | awk -v lib="$(basename "$library")" '
    /file format/ { object = $1; sub(/:$/, "", object) }
    / O \.(bss|data|tbss|tdata)[ \t]/ { print lib " " object " " $NF }'
done | c++filt)
# Guard variables and the like of the standard library's templates are not ours.
ours=$(echo "$found" | grep 'iconbook::' || true)
outside=$(echo "$ours" | grep -v '^libiconbook_host\.a process_wide\.cpp\.o iconbook::process_wide$' || true)
if [ -n "$outside" ]; then
  echo "writable globals outside host/process_wide.cpp (library, object, name):"
  echo "$outside"
  echo "Keep what one start owns in its Session (app/session.h and the floors' parts of it);"
  echo "what truly outlives a start goes into ProcessWide (host/process_wide.h)."
  exit 1
fi
echo "the one process-wide object: $(echo "$ours" | awk '{print $3}' | sort -u | tr '\n' ' ')"
