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
#            man-db; sway, grim, wayvnc, jq and wayland-protocols (the Wayland compositor the
#            window is tried on, its screenshots, the keyboard and pointer kept in its seat, the
#            reading of its window tree, the protocol of the tests' drag source); Xorg with its
#            dummy display (the touch test's X server)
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
    clang libclang-rt-14-dev openbox nasm unison dosbox xterm xdg-utils sway grim wayvnc jq
    wayland-protocols xserver-xorg-core xserver-xorg-video-dummy) ;;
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
# What apt would do, told before it does it, from a simulation (which changes nothing): the
# packages with what they need, what is still to download and the room they take on the disk.
new_packages=$(LC_ALL=C apt-get install -s "${apt_options[@]}" "${missing[@]}" 2> /dev/null |
  sed -n 's/^Inst \([^ ]*\) .*/\1/p')
count=$(wc -w <<< "$new_packages")
download_bytes=$(LC_ALL=C apt-get install --print-uris -qq "${apt_options[@]}" "${missing[@]}" 2> /dev/null |
  awk '{ sum += $3 } END { print sum + 0 }')
# shellcheck disable=SC2086  # one name a word
disk_kib=$( [ "$count" -eq 0 ] || LC_ALL=C apt-cache show --no-all-versions $new_packages 2> /dev/null |
  awk '/^Installed-Size:/ { sum += $2 } END { print sum + 0 }')
mb=$((download_bytes / 1000000))
download="$mb MB to download"
[ "$download_bytes" -ge 1000000 ] || download="$((download_bytes / 1000)) kB to download"
[ "$download_bytes" -gt 0 ] || download="nothing to download"
disk="$(( ${disk_kib:-0} / 1024 )) MB"
# About a minute for each hundred packages unpacked and set up, and for each 100 MB fetched
# on a usual connection.
minutes=$(( (count + 99) / 100 + mb / 100 ))
echo "iconbook: that is $count package$([ "$count" -eq 1 ] || echo s) with what they need:" \
  "$download, $disk on the disk; about $minutes minute$([ "$minutes" -eq 1 ] || echo s)"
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
  echo "iconbook: $done_count package$([ "$done_count" -eq 1 ] || echo s) set up"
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
