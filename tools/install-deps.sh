#!/usr/bin/env bash
# Installs the Debian packages iconbook needs that are missing, and says first how many
# packages that is, how much they take and about how long it lasts. Runs apt-get as root, or
# through sudo for a normal user. Usage: tools/install-deps.sh [test|package]
#   (none)   what the build and the launcher need: the compiler, CMake, the SDL2, PNG and SVG
#            libraries, unifont (the glyphs beyond the launcher's own font), and what the package
#            recommends (cmake/package.cmake): DOSBox and the programs the sample desk's icons
#            start, each only where none of its alternatives is installed
#   test     and what the tests need: GoogleTest, Google Benchmark, Xvfb, xdotool, openbox,
#            clang and clang-format, nasm (the tests' DOS programs), unison, git, appstream,
#            man-db
#   package  and what the Debian package is built and checked with: dpkg-dev, fakeroot,
#            lintian, man-db
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# file tells xdg-open that a directory is one, so that it opens in the file manager: xdg-utils
# recommends a Perl module for that, which is left out below with the other recommendations.
packages=(build-essential cmake pkg-config libsdl2-dev libpng-dev librsvg2-dev librsvg2-bin unifont
  file)
case "${1:-}" in
  # The tests run the terminal, the opener and DOSBox themselves, whatever the desktop has.
  test) packages+=(libgtest-dev libbenchmark-dev libx11-dev xvfb xdotool clang-format git appstream man-db
    clang libclang-rt-14-dev openbox nasm unison dosbox xterm xdg-utils) ;;
  package) packages+=(dpkg-dev fakeroot lintian man-db) ;;
esac
installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}
# Each relation of the package's Recommends ("a | b | c") is met by any of its packages
# installed, or for a virtual one (editor, x-terminal-emulator) by a program of that name; the
# first is installed where none is.
recommends=$(sed -n '/CPACK_DEBIAN_PACKAGE_RECOMMENDS "/,/")/p' "$top/cmake/package.cmake" |
  sed -e 's/.*RECOMMENDS "//' -e 's/")$//' -e 's/\\$//' | tr -d '\n')
IFS=',' read -ra relations <<< "$recommends"
for relation in "${relations[@]}"; do
  IFS='|' read -ra alternatives <<< "$relation"
  met=false
  for alternative in "${alternatives[@]}"; do
    alternative=$(echo "$alternative" | tr -d ' ')
    if installed "$alternative" || command -v "$alternative" > /dev/null; then met=true; fi
  done
  $met || packages+=("$(echo "${alternatives[0]}" | tr -d ' ')")
done
# For the launcher alone, what the packages merely recommend stays out (a third of the packages);
# the tests' tools come as Debian installs them, recommendations and all.
apt_options=()
[ -n "${1:-}" ] || apt_options=(--no-install-recommends)
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
echo "iconbook: installing from Debian: ${missing[*]}"
echo "iconbook: reading Debian's package lists first (apt-get update, a minute at most)"
"${as_root[@]}" apt-get update -qq
# What apt would do, told before it does it: the packages with what they need, the download
# and the room on the disk (apt's summary, answered "no").
plan=$(LC_ALL=C "${as_root[@]}" apt-get install "${apt_options[@]}" --assume-no "${missing[@]}" 2> /dev/null) || true
count=$(sed -n 's/.* \([0-9][0-9]*\) newly installed.*/\1/p' <<< "$plan" | head -n 1)
count=${count:-${#missing[@]}}
download=$(sed -n 's/^Need to get \([^ ]* [kMG]*B\).*/\1/p' <<< "$plan" | sed 's/.*\///' | head -n 1)
disk=$(sed -n 's/^After this operation, \([^ ]* [kMG]*B\) of additional.*/\1/p' <<< "$plan" | head -n 1)
# About a minute for each hundred packages unpacked and set up, and for each 100 MB fetched
# on a usual connection.
mb=$(awk -v d="${download:-0 MB}" 'BEGIN { split(d, p, " "); gsub(",", "", p[1]); f = p[2] == "GB" ? 1000 : p[2] == "kB" ? 0.001 : 1; print int(p[1] * f) }')
minutes=$(( (count + 99) / 100 + mb / 100 ))
echo "iconbook: that is $count packages with what they need: ${download:-nothing} to download," \
  "${disk:-no more} on the disk; about $minutes minute$([ "$minutes" -eq 1 ] || echo s)"
log=$(mktemp -t iconbook-apt.XXXXXX)
# apt's own lines go to a log; the terminal gets one line of progress.
progress() {
  local done_count=0 line
  while read -r line; do
    case "$line" in
      "Setting up "*)
        done_count=$((done_count + 1))
        [ -t 1 ] && printf '\riconbook: %d of %d packages set up' "$done_count" "$count"
        ;;
    esac
  done
  [ -t 1 ] && echo
  echo "iconbook: $done_count packages set up"
}
set +e
"${as_root[@]}" apt-get install "${apt_options[@]}" -y -q -o Dpkg::Use-Pty=0 "${missing[@]}" 2>&1 | tee "$log" | progress
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  tail -n 20 "$log" >&2
  echo "iconbook: apt-get install failed (status $status); its whole output is in $log" >&2
  exit "$status"
fi
rm -f "$log"
