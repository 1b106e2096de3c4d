#!/usr/bin/env bash
# Installs the Debian packages iconbook needs that are missing. Runs apt-get as root, or
# through sudo for a normal user; dosbox is the engine DOS programs run on, nasm assembles the
# DOS programs of the tests, unifont holds the glyphs of the characters beyond the launcher's own
# font, xterm and xdg-utils are the terminal and the opener the sample desk's icons start (the
# package recommends them); for the tests, sway, grim, wayvnc, jq and wayland-protocols are the
# Wayland compositor the window is tried on, its screenshots, the keyboard and pointer kept in
# its seat, the reading of its window tree and the protocol of the tests' drag source; Xorg with
# its dummy display is the touch test's X server. Usage:
# tools/install-deps.sh [test|package]
set -euo pipefail
packages=(build-essential cmake pkg-config libsdl2-dev libpng-dev librsvg2-dev librsvg2-bin dosbox
  unifont xterm xdg-utils)
case "${1:-}" in
  test) packages+=(libgtest-dev libbenchmark-dev libx11-dev xvfb xdotool clang-format git appstream man-db
    clang libclang-rt-14-dev openbox nasm unison sway grim wayvnc jq wayland-protocols
    xserver-xorg-core xserver-xorg-video-dummy) ;;
  package) packages+=(dpkg-dev fakeroot lintian man-db) ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "iconbook: installing ${missing[*]} (with what they need; on a minimal Debian 12 several"
echo "hundred packages, about 1 GB: the compiler, CMake, the SDL2, PNG and SVG libraries, DOSBox)"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q "${missing[@]}"
