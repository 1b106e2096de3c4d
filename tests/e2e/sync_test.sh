#!/usr/bin/env bash
# Two desks kept in step by a real synchroniser (Unison), a launcher on each: an edit on both
# sides ends up in both books. First while a launcher runs: the other side's change arrives by
# a sync (a new book.dat renamed into place) and the launcher's own save keeps it. Then both
# sides change the book at once: the sync leaves a conflict copy, the next start offers its
# pages, and after the next sync both books hold both edits.
# Usage: sync_test.sh BUILD_DIR
set -euo pipefail
build=$1
command -v unison > /dev/null || { echo "unison is not installed (tools/install-deps.sh test)"; exit 1; }
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
export HOME=$work/home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$HOME" "$work/a" "$work/b"
chmod 755 "$work/a" "$work/b"
for f in "$build"/desk/*.pic "$build"/desk/jot.mnu; do cp "$f" "$work/a/"; done
printf 'Start\r\n{\r\nterminal.pic\r\n[\r\n100\r\n100\r\nsh\r\n\r\n]\r\n}\r\n' > "$work/a/book.dat"
printf '1\r\n' > "$work/a/cpg.~~"
case=""
fail() {
  echo "FAIL ($case): $*" >&2
  for side in a b; do echo "  book.dat of $side:" >&2; sed 's/^/    /' "$work/$side/book.dat" >&2; done
  exit 1
}
sync() { unison "$work/${1:-a}" "$work/${2:-b}" -batch -auto -prefer newer -copyonconflict -times -perms 0 \
  -ignore 'Name junk' -ignore 'Name *.script' > "$work/unison.log" 2>&1 || { cat "$work/unison.log"; fail "unison failed"; }; }
launch() { # DESK SCRIPT: one start of the launcher on the desk, run by the script
  printf '%b' "$2" > "$work/$1.script"
  timeout 60 "$build/iconbook" --script "$work/$1.script" "$work/$1" > "$work/$1.log" 2>&1 ||
    { cat "$work/$1.log"; fail "the launcher on $1 failed"; }
}
has() { grep -q "$2" "$work/$1/book.dat" || fail "$1 lacks $2"; }
sync

# Waits (up to a minute, for a loaded machine) until the file is there, while the process runs.
wait_for_file() {
  for _ in $(seq 1200); do
    [ -e "$1" ] && return
    kill -0 "$2" 2> /dev/null || { cat "$work/a.log"; fail "the launcher ended before $1 was there"; }
    sleep 0.05
  done
  fail "$1 never came"
}

case="a change synced in while the launcher runs"
# b adds a page and turns to it (its cpg.~~ then names page 2). a's launcher reads its one-page
# book and shows page 1: its first shot says so. It is held still while the sync brings b's
# book and cpg.~~ over, then drags its icon on the page it shows and turns the page, which
# saves over b's book.
launch b 'wait 0.1\nchoose Page | Add a Page\nwait 0.1\ntype FromB\nkey Enter\nwait 0.1\nclick 287 256\nwait 0.2\nclose\nwait 0.2\n'
printf 'shot %s\npause 3\nshot %s\nmove 110 110\npress right\nmove 130 110\nmove 150 110\nrelease right\nwait 0.2\nkey PgDn\nwait 0.2\nclose\nwait 0.2\n' \
  "$work/a-shown.png" "$work/a-past-pause.png" > "$work/a.script"
timeout 120 "$build/iconbook" --script "$work/a.script" "$work/a" > "$work/a.log" 2>&1 &
running=$!
wait_for_file "$work/a-shown.png" "$running"
launcher=$(pgrep -P "$running")
kill -STOP "$launcher"
[ ! -e "$work/a-past-pause.png" ] || fail "the launcher was past its pause before the sync"
sync
kill -CONT "$launcher"
wait "$running" || { cat "$work/a.log"; fail "the launcher on a failed"; }
has a FromB
grep -Eq '^ ?140 ?.?$' "$work/a/book.dat" || fail "a's drag is lost"
sync
has b FromB
grep -Eq '^ ?140 ?.?$' "$work/b/book.dat" || fail "b lacks a's drag"

case="both sides change the book at once"
launch a 'wait 0.1\nchoose Page | Add a Page\nwait 0.1\ntype FromA\nkey Enter\nwait 0.1\nclick 287 256\nwait 0.2\nclose\nwait 0.2\n'
# b's book is newer by the clock's second, which the sync compares: it keeps b's and copies a's.
until [ "$(date +%s)" -gt "$(stat -c %Y "$work/a/book.dat")" ]; do sleep 0.05; done
launch b 'wait 0.1\nchoose Page | Add a Page\nwait 0.1\ntype AlsoB\nkey Enter\nwait 0.1\nclick 287 256\nwait 0.2\nclose\nwait 0.2\n'
sync
ls "$work/a" "$work/b" | grep -q 'conflict' || fail "the sync left no conflict copy"
# Each start offers the pages of a copy beside its book: Enter says yes.
for side in a b; do launch "$side" 'wait 0.2\nkey Enter\nwait 0.3\nclose\nwait 0.2\n'; done
sync
for side in a b; do
  has "$side" FromA
  has "$side" AlsoB
  has "$side" FromB
done
# Only copies of the book are offered: the undo journal's own copies (undo.~~) are no book.
if ls "$work/a" | grep -v '\.old' | grep 'conflict' | grep '\.dat$' > /dev/null; then
  fail "a conflict copy is still offered"
fi
case="an icon moved to another page while a synced change comes in"
# Two new desks in step, c and d: the icon on "Start" goes to "Second" by the keys, the menu and
# a drag held at the desk's edge, while a page d added arrives by a sync; one undo puts it back,
# and d's page stays.
mkdir -m 755 "$work/c" "$work/d"
for f in "$build"/desk/*.pic "$build"/desk/jot.mnu; do cp "$f" "$work/c/"; done
printf 'Start\r\n{\r\nterminal.pic\r\n[\r\n100\r\n100\r\nsh\r\n\r\n]\r\n}\r\nSecond\r\n{\r\n}\r\n' > "$work/c/book.dat"
printf '1\r\n' > "$work/c/cpg.~~"
sync c d
# The title of the page whose block holds the icon.
page_of_icon() { tr -d '\r' < "$work/$1/book.dat" | awk '/^\{$/ { page = last } /^terminal.pic$/ { print page } { last = $0 }'; }
n=0
for way in 'key Tab\nkey Ctrl+PgDn' \
  'choose Page | Move an Icon to Page...\nwait 0.1\nkey Enter\nwait 0.1\nkey Down\nkey Enter' \
  'move 110 110\npress right\nmove 300 200\nmove 639 200\nwait 0.7\nmove 300 300\nrelease right'; do
  n=$((n + 1))
  case="a move ($way) while a synced change comes in"
  launch d "wait 0.1\nchoose Page | Add a Page\nwait 0.1\ntype Synced$n\nkey Enter\nwait 0.1\nclick 287 256\nwait 0.2\nclose\nwait 0.2\n"
  printf "pause 2\nkey Home\nwait 0.1\n$way\nwait 0.2\nclose\nwait 0.2\n" > "$work/c.script"
  timeout 60 "$build/iconbook" --script "$work/c.script" "$work/c" > "$work/c.log" 2>&1 &
  running=$!
  sleep 0.5
  sync c d
  wait "$running" || { cat "$work/c.log"; fail "the launcher on c failed"; }
  has c "Synced$n"
  [ "$(page_of_icon c)" = Second ] || fail "the icon is on '$(page_of_icon c)', not on Second"
  launch c 'wait 0.1\nkey Ctrl+Z\nwait 0.1\nclick 320 256\nwait 0.2\nclose\nwait 0.2\n'
  [ "$(page_of_icon c)" = Start ] || fail "after one undo the icon is on '$(page_of_icon c)'"
  has c "Synced$n"
  sync c d
  [ "$(page_of_icon d)" = Start ] || fail "d has the icon on '$(page_of_icon d)'"
done
echo "sync end to end: both edits in both books; icons moved between pages keep synced changes"
