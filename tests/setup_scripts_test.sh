#!/usr/bin/env bash
# The set-up scripts say what they do and about how long it takes, on a Debian of stubs (apt-get,
# apt-cache, dpkg-query, cmake and the launcher stand in for the real ones, which the test never
# runs): install-deps.sh names what is missing (the package's Recommends met by an alternative
# left out), tells the packages, the download and the room from the simulation, then counts what
# is set up; start.sh tells its three steps, the build's estimate and its progress, and starts.
# Usage: setup_scripts_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
mkdir -p "$work/top/tools" "$work/top/cmake" "$work/bin"
cp "$source_dir/tools/start.sh" "$source_dir/tools/install-deps.sh" "$work/top/tools/"
cp "$source_dir/cmake/package.cmake" "$work/top/cmake/"
# Installed: everything but unifont and pcmanfm; the file manager's place is taken by thunar.
cat > "$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
for name; do :; done
case "$name" in unifont | pcmanfm | nautilus | caja | nemo | dolphin | pcmanfm-qt) exit 1 ;; esac
[ -n "$ICONBOOK_TEST_NO_THUNAR" ] && [ "$name" = thunar ] && exit 1
printf 'install ok installed'
STUB
cat > "$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $*" >> "$ICONBOOK_TEST_LOG"
case "$*" in
  *update*) exit 0 ;;
  *" -s "*) printf 'Inst unifont (1 Debian)\nInst libfoo (2 Debian)\nConf unifont\n' ;;
  *--print-uris*) printf "'http://x/unifont.deb' unifont.deb 4500000 SHA256:0\n'http://x/libfoo.deb' libfoo.deb 700000 SHA256:0\n" ;;
  *) printf 'Reading package lists...\nSetting up libfoo (2) ...\nSetting up unifont (1) ...\n' ;;
esac
STUB
cat > "$work/bin/apt-cache" <<'STUB'
#!/bin/sh
printf 'Package: unifont\nInstalled-Size: 2048\n\nPackage: libfoo\nInstalled-Size: 1024\n'
STUB
cat > "$work/bin/cmake" <<'STUB'
#!/bin/sh
case "$*" in
  *--build*)
    printf '[ 10%%] Building CXX object a.o\n[100%%] Linking CXX executable iconbook\n'
    dir=$(echo "$*" | sed 's/.*--build \([^ ]*\).*/\1/')
    printf '#!/bin/sh\necho "the launcher started on $*"\n' > "$dir/iconbook"
    chmod +x "$dir/iconbook" ;;
  *) mkdir -p "$(echo "$*" | sed 's/.*-B \([^ ]*\).*/\1/')" ;;
esac
STUB
chmod +x "$work/bin"/*
# Only the tools the scripts use, so that no program of this machine meets a relation.
for tool in bash sh sed awk grep tr wc mktemp tee dirname nproc cat rm head mkdir chmod; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
export PATH="$work/bin" ICONBOOK_TEST_LOG=$work/apt.log
# Seen as root, so that no sudo is asked for.
id() { echo 0; }
export -f id

out=$("$work/bin/bash" "$work/top/tools/install-deps.sh" 2>&1) || fail "install-deps.sh failed: $out"
grep -qx "iconbook: installing from Debian: unifont" <<< "$out" ||
  fail "what is missing (thunar stands for pcmanfm): $out"
grep -qx "iconbook: that is 2 packages with what they need: 5 MB to download, 3 MB on the disk; about 1 minute" <<< "$out" ||
  fail "the plan: $out"
grep -qx "iconbook: 2 packages set up" <<< "$out" || fail "the progress: $out"
grep -q -- "--no-install-recommends -y" "$work/apt.log" || fail "the launcher's packages came with their recommendations"
# Without an alternative, the first of the relation is installed.
out=$(ICONBOOK_TEST_NO_THUNAR=1 "$work/bin/bash" "$work/top/tools/install-deps.sh" 2>&1) || fail "install-deps.sh failed: $out"
grep -qx "iconbook: installing from Debian: unifont pcmanfm" <<< "$out" || fail "the file manager: $out"

out=$(DISPLAY=:99 "$work/bin/bash" "$work/top/tools/start.sh" DESK 2>&1) || fail "start.sh failed: $out"
for line in "iconbook: step 1 of 3: the Debian packages the build and the sample desk need" \
  "iconbook: step 1 of 3 done: every package is there" \
  "iconbook: step 3 of 3: starting iconbook on DESK" "the launcher started on DESK"; do
  grep -qxF "$line" <<< "$out" || fail "start.sh did not say '$line': $out"
done
grep -qE "^iconbook: step 2 of 3: building the launcher in .*, [0-9]+ jobs at a time: about [0-9]+ seconds on an idle machine$" <<< "$out" ||
  fail "the build's estimate: $out"
grep -qE "^iconbook: step 2 of 3 done in [0-9]+ seconds$" <<< "$out" || fail "the build's end: $out"
# Built before: only what changed.
out=$(DISPLAY=:99 "$work/bin/bash" "$work/top/tools/start.sh" 2>&1) || fail "start.sh failed again: $out"
grep -q "bringing the Release build in .* up to date (seconds)" <<< "$out" || fail "a second start: $out"
echo passed
