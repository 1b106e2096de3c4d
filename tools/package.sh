#!/usr/bin/env bash
# Builds the Debian package the way Debian builds its own (release build with the distribution's
# hardening flags), then checks it with lintian: no errors, warnings or informational tags. Prints
# the path of the .deb. Usage: tools/package.sh [BUILD_DIR]   (default build-package)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-package}
"$top/tools/install-deps.sh" package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DICONBOOK_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" > /dev/null
cmake --build "$build" -j"$(nproc)" > "$build/build.log" || { cat "$build/build.log"; exit 1; }
rm -f "$build"/iconbook_*.deb
(cd "$build" && cpack > /dev/null)
deb=$(ls "$build"/iconbook_*.deb)
# No errors, no warnings and no informational tags either. CI runs as root, which lintian only
# remarks on.
lintian --fail-on error,warning,info --display-info "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error,warning,info "$deb" > /dev/null 2>&1 || {
  echo "lintian found errors, warnings or informational tags in $deb" >&2
  exit 1
}
# The glyphs beyond the launcher's own font come from the unifont package.
# The SVG renderer is loaded when first needed, so dpkg-shlibdeps cannot find it.
for needed in unifont librsvg2-2; do
  dpkg-deb -f "$deb" Depends | grep -E "(^|, )$needed(,|\$| )" > /dev/null ||
    { echo "$deb does not depend on $needed" >&2; exit 1; }
done
# The manual pages as installed from the package render without a warning.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
for page in "$unpacked"/usr/share/man/man1/*.1.gz; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null)
  [ -z "$warnings" ] || { echo "man -l $(basename "$page"): $warnings" >&2; exit 1; }
  rendered=$(MANWIDTH=80 man -l "$page")
  grep -q '^NAME' <<< "$rendered" || { echo "$(basename "$page") shows no NAME" >&2; exit 1; }
done
# Every relation names a real package first, so apt never picks an arbitrary provider of a
# virtual one (told by apt's package lists, which install-deps.sh has read). The record is read
# whole before it is looked at: a grep -q that stops early would make apt-cache die of SIGPIPE.
is_real_package() {
  local record
  record=$(apt-cache show --no-all-versions "$1" 2> /dev/null) || return 1
  grep -q "^Package:" <<< "$record"
}
is_real_package dpkg ||
  echo "iconbook: no package lists to check the package's relations against (apt-get update)" >&2
is_real_package dpkg &&
for field in Depends Recommends Suggests; do
  relations=$(dpkg-deb -f "$deb" "$field" | tr ',' '\n')
  while read -r relation; do
    [ -n "$relation" ] || continue
    first=$(echo "$relation" | sed -e 's/|.*//' -e 's/(.*//' -e 's/:any//' | tr -d ' ')
    is_real_package "$first" ||
      { echo "$field: '$relation' does not begin with a real package" >&2; exit 1; }
  done <<< "$relations"
done
# The packaged iconbook runs and fills a new desk from the packaged sample desk.
"$unpacked/usr/bin/iconbook" --version > /dev/null
printf 'wait 0.1\nclose\nwait 0.1\n' > "$unpacked/close.script"
"$unpacked/usr/bin/iconbook" --script "$unpacked/close.script" "$unpacked/desk" ||
  { echo "the packaged iconbook did not run its launcher" >&2; exit 1; }
[ -f "$unpacked/desk/book.dat" ] || { echo "the packaged iconbook filled no desk" >&2; exit 1; }
echo "$deb"
