#!/usr/bin/env bash
# A DOS book runs as DOS ran it. Each row of the table below is an icon: its program line and
# directory, on a DOS desk (its dosbox.conf mounts a drive C: of its own, elsewhere than the
# host's root, with a PATH and a drive D:, and the desk itself is C:\DESK) or on a desk of the
# host (no such mount). Each row runs twice from the same files:
# - through our cycle: `iconbook --script` double-clicks the icon (a row may first add or alter
#   it through the menus), the program runs, and the launcher comes back and is closed;
# - by DOSBox alone, on the same execute.bat: the one the launcher writes for that icon
#   (`iconbook-script` does the same and ends), run as the relaunch script runs it on a DOS
#   desk: from the launcher's directory C:\DESK, by its name, with the same configuration, and
#   handing control on to a jot.bat there that leaves BACK.TXT, for which our cycle's coming
#   back stands. On a desk of the host it runs from drive C:, the host's root.
# A program's own dosbox.conf in the icon's directory is read after the desk's by both runs (the
# reference is given the same two files): rows in such directories see what it sets.
# The files the two runs leave in the DOS drives and the host directory must be the same. A
# host row (a line of a host desk that is no DOS program, or a line whose directory is a host
# path) runs by the host's rules instead (README "How programs are run"): its files are the
# ones the row names. DOSBox is started through ICONBOOK_DOSBOX, which counts its starts: every
# DOS line starts it once, and an empty line never.
# Usage: dos_differential_test.sh ICONBOOK ICONBOOK_SCRIPT SAMPLE_DESK
set -euo pipefail
iconbook=$(realpath "$1")
script_bin=$(realpath "$2")
sample=$(realpath "$3")
# DOSBox reaches the host's directories by their 8.3 names: /tmp/ibXXXXXX is one.
work=$(mktemp -d /tmp/ibXXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME=$work SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
unset ICONBOOK_DOSBOX DISPLAY WAYLAND_DISPLAY

# The DOS programs. TAIL.COM writes its command tail, between brackets, to TAIL.TXT in the
# current directory; WRITEF.COM, on the PATH only, writes "WRITEF" to WRITEF.TXT there.
mkdir -p "$work/src"
cat > "$work/src/tail.asm" << 'EOF'
org 100h
  mov ah, 3Ch          ; create the file
  xor cx, cx
  mov dx, file
  int 21h
  mov bx, ax
  mov ah, 40h          ; "["
  mov cx, 1
  mov dx, open
  int 21h
  mov ah, 40h          ; the command tail: its length at 80h, its bytes from 81h
  xor ch, ch
  mov cl, [80h]
  mov dx, 81h
  int 21h
  mov ah, 40h          ; "]"
  mov cx, 1
  mov dx, close
  int 21h
  mov ah, 3Eh
  int 21h
  mov ax, 4C00h
  int 21h
file db "TAIL.TXT", 0
open db "["
close db "]"
EOF
cat > "$work/src/writef.asm" << 'EOF'
org 100h
  mov ah, 3Ch
  xor cx, cx
  mov dx, file
  int 21h
  mov bx, ax
  mov ah, 40h
  mov cx, 6
  mov dx, text
  int 21h
  mov ah, 3Eh
  int 21h
  mov ax, 4C00h
  int 21h
file db "WRITEF.TXT", 0
text db "WRITEF"
EOF
# SPEED.COM writes how fast DOS runs it to SPEED.TXT: "FAST" when it counts at least 2 * 65536
# rounds of its loop in one tick of the BIOS clock (55 ms), else "SLOW". At the desk's 3000
# cycles a millisecond it counts about 40000, at 30000 about 400000.
cat > "$work/src/speed.asm" << 'EOF'
org 100h
  mov ax, 40h
  mov es, ax
  mov bx, [es:6Ch]
edge:
  cmp bx, [es:6Ch]     ; from the start of a tick
  je edge
  mov bx, [es:6Ch]
  xor cx, cx
  xor dx, dx
count:
  add cx, 1
  adc dx, 0
  cmp bx, [es:6Ch]
  je count
  mov si, slow
  cmp dx, 2
  jb write
  mov si, fast
write:
  mov ah, 3Ch
  xor cx, cx
  mov dx, file
  int 21h
  mov bx, ax
  mov ah, 40h
  mov cx, 4
  mov dx, si
  int 21h
  mov ah, 3Eh
  int 21h
  mov ax, 4C00h
  int 21h
file db "SPEED.TXT", 0
slow db "SLOW"
fast db "FAST"
EOF
# EMS.COM writes "EMS " to EMS.TXT when expanded memory is there (the driver's name at the
# segment of interrupt 67h), else "NONE".
cat > "$work/src/ems.asm" << 'EOF'
org 100h
  mov ax, 3567h
  int 21h              ; es:bx, the handler of interrupt 67h
  mov di, 0Ah
  mov si, driver
  mov cx, 8
  cld
  repe cmpsb
  mov si, none
  jne write
  mov si, there
write:
  mov ah, 3Ch
  xor cx, cx
  mov dx, file
  int 21h
  mov bx, ax
  mov ah, 40h
  mov cx, 4
  mov dx, si
  int 21h
  mov ah, 3Eh
  int 21h
  mov ax, 4C00h
  int 21h
driver db "EMMXXXX0"
file db "EMS.TXT", 0
none db "NONE"
there db "EMS "
EOF
nasm -f bin -o "$work/src/TAIL.COM" "$work/src/tail.asm"
nasm -f bin -o "$work/src/WRITEF.COM" "$work/src/writef.asm"
nasm -f bin -o "$work/src/SPEED.COM" "$work/src/speed.asm"
nasm -f bin -o "$work/src/EMS.COM" "$work/src/ems.asm"
cp "$work/src/WRITEF.COM" "$work/src/WRITED.COM"

# The files every run starts from: drive C: (dos) with the DOS desk in it, drive D: (dosd), and
# a host directory.
crlf() { printf '%s\r\n' "$@"; }
template=$work/template
mkdir -p "$template/dos/GAMES" "$template/dos/WORK" "$template/dos/BIN" "$template/dos/DESK" \
  "$template/dosd/DATA" "$template/dosd/TOOLS" "$template/host"
cp "$work/src/TAIL.COM" "$template/dos/GAMES/"
cp "$work/src/WRITEF.COM" "$work/src/SPEED.COM" "$work/src/EMS.COM" "$template/dos/BIN/"
cp "$work/src/WRITED.COM" "$template/dosd/TOOLS/"
cp "$work/src/TAIL.COM" "$template/host/"
for dir in "$template/dos/GAMES" "$template/host"; do
  crlf '@echo off' 'echo [%1] [%2] [%3]> ARGS.TXT' > "$dir/ARGS.BAT"
  crlf '@echo off' 'echo go> GO.TXT' > "$dir/GO.BAT"
  crlf 'old' > "$dir/OLD.TXT"
done
crlf '@echo off' 'echo work> WORK.TXT' > "$template/dos/WORK/GO.BAT"
# The relaunch script, in the desk: DOS reaching it is what the cycle's coming back stands for.
crlf '@echo off' 'echo back> C:\DESK\BACK.TXT' > "$template/dos/DESK/jot.bat"
cp "$sample"/*.pic "$sample/jot.mnu" "$template/dos/DESK/"
cat > "$template/dos/DESK/dosbox.conf" << EOF
[sdl]
fullscreen=false
[cpu]
cycles=fixed 3000
[autoexec]
mount c "$work/dos"
mount d "$work/dosd"
path Z:\\;C:\\BIN;D:\\TOOLS
set LEVEL=desk
c:
EOF
# Programs with settings of their own, each file naming only what it changes: a faster CPU; no
# expanded memory and a variable of its own; a drive C: of its own, which DOSBox refuses as the
# desk's is mounted already; a drive Y: of its own, the launcher's first choice for its batch.
mkdir -p "$template/dos/FAST" "$template/dos/NOEMS" "$template/dos/MOVED" "$template/dos/OWNY"
printf '[cpu]\ncycles=fixed 30000\n' > "$template/dos/FAST/dosbox.conf"
printf '[dos]\nems=false\n[autoexec]\nset LEVEL=noems\n' > "$template/dos/NOEMS/dosbox.conf"
printf '[autoexec]\nmount c "%s"\n' "$work/dosd" > "$template/dos/MOVED/dosbox.conf"
printf '[autoexec]\nmount y "%s"\n' "$work/dosd/DATA" > "$template/dos/OWNY/dosbox.conf"
reset_files() {
  rm -rf "$work/dos" "$work/dosd" "$work/host"
  cp -a "$template/dos" "$template/dosd" "$template/host" "$work/"
}
# What a run left: every directory and file, with its bytes; in the desk only what DOS made
# there, whose names DOS writes in upper case, and none of the launcher's own files.
snapshot() {
  local root
  for root in dos dosd host; do
    (cd "$work/$root" && find . -mindepth 1 | LC_ALL=C sort | while read -r f; do
      case $f in ./DESK/*[[:lower:]]* | ./DESK/.*) continue ;; esac
      if [ -f "$f" ]; then
        printf '%s/%s: %s\n' "$root" "${f#./}" "$(od -An -c "$f" | tr -s ' \n' ' ')"
      else
        printf '%s/%s/\n' "$root" "${f#./}"
      fi
    done)
  done
}

reset_files
start_state=$(snapshot)

# The two desks: the DOS desk is C:\DESK, laid anew with drive C: for each run.
dosdesk=$work/dos/DESK
hostdesk=$work/hostdesk
mkdir -p "$hostdesk"
cp "$sample"/*.pic "$sample/jot.mnu" "$hostdesk/"
# DOSBox, counted.
cat > "$work/engine" << EOF
#!/bin/sh
echo started >> "$work/engine.log"
exec dosbox "\$@"
EOF
chmod +x "$work/engine"

host_dos=C:${work//\//\\}\\host
tab=$'\t'
failures=0
rows=0

failed() {
  echo "FAIL $1: $2"
  sed 's/^/  | /' "$work/log"
  failures=$((failures + 1))
}

# The book of a row: its one icon, or with ROW_BOOK=empty a page without icons.
write_book() {
  local desk=$1 program=$2 directory=$3
  if [ "${ROW_BOOK:-}" = empty ]; then
    printf 'Programs\r\n{\r\n}\r\n' > "$desk/book.dat"
  else
    printf 'Programs\r\n{\r\ngame.pic\r\n[\r\n100\r\n100\r\n%s\r\n%s\r\n]\r\n}\r\n' \
      "$program" "$directory" > "$desk/book.dat"
  fi
  printf '1\r\n' > "$desk/cpg.~~"
  rm -f "$desk/execute.bat" "$desk/notice.~~"
}

# The program's own settings of a row's directory on drive C: (C:\NAME), when it has a
# dosbox.conf, for the reference; nothing for any other directory.
own_settings() {
  case $1 in
    'C:\'?*)
      local file
      file="$work/dos/$(printf '%s' "${1#C:\\}" | tr '\\' /)/dosbox.conf"
      [ -f "$file" ] && printf '%s' "$file"
      ;;
  esac
  return 0
}

# Line N of the execute.bat the launcher wrote, without its CR.
batch_line() { sed -n "$1p" "$work/execute.bat" | tr -d '\r'; }

# row DESK DIRECTORY PROGRAM [FILE CONTENT STARTS]: without FILE, DOSBox on execute.bat is the
# reference, and DOSBox starts once (never for an empty line); with it, a host row, whose
# reference is the start files and FILE (under the drives' and host directory's names:
# host/out.txt) holding CONTENT, and which starts DOSBox STARTS times. Set for the call:
# ROW_LAUNCH, the script lines that launch the icon (a double click on it by default, after
# which the launcher ends), ROW_LINE2, what line 2 of execute.bat must say, and ROW_SEES, "FILE
# TEXT": what the program left in FILE (its lines without their ends), so that a row of a
# program's own settings shows the setting took effect, not only that both runs agree.
row() {
  local kind=$1 directory=$2 program=$3 expected_file=${4:-} expected_content=${5:-}
  local want=${6:-1}
  local launch=${ROW_LAUNCH:-dclick 110 110}
  [ -z "$expected_file" ] && [ -z "${program//[ $tab]/}" ] && want=0
  local desk=$dosdesk
  [ "$kind" = host ] && desk=$hostdesk
  rows=$((rows + 1))
  local name="row $rows ($kind desk, directory $directory): [$program]"

  # The execute.bat the launcher writes for the icon.
  reset_files
  write_book "$desk" "$program" "$directory"
  printf '%s\n' "$launch" > "$work/launch.script"
  local status=0
  (cd "$desk" && timeout 60 "$script_bin" "$work/launch.script") > "$work/log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || { failed "$name" "iconbook-script ended with $status"; return; }
  cp "$desk/execute.bat" "$work/execute.bat"
  if [ -n "${ROW_LINE2:-}" ] && [ "$(batch_line 2)" != "$ROW_LINE2" ]; then
    failed "$name" "line 2 of execute.bat is [$(batch_line 2)], not [$ROW_LINE2]"
    return
  fi

  # The reference.
  reset_files
  local reference
  if [ -n "$expected_file" ]; then
    printf '%b' "$expected_content" > "$work/$expected_file"
    reference=$(snapshot)
  else
    if [ "$kind" = dos ]; then
      cp "$work/execute.bat" "$dosdesk/execute.bat"
      local own
      own=$(own_settings "$directory")
      timeout 60 dosbox -conf "$dosdesk/dosbox.conf" ${own:+-conf "$own"} -c "@C:" \
        -c "@cd \\DESK" -c "@call execute.bat" -c "@exit" > "$work/log" 2>&1 || status=$?
    else
      mkdir -p "$work/ref"
      cp "$work/execute.bat" "$work/ref/EXECUTE.BAT"
      timeout 60 dosbox -c "@mount c / > NUL" -c "@mount y \"$work/ref\" > NUL" -c "@C:" \
        -c "@call Y:\\EXECUTE.BAT" -c "@exit" > "$work/log" 2>&1 || status=$?
    fi
    [ "$status" -eq 0 ] || { failed "$name" "DOSBox ended with $status"; return; }
    reference=$(snapshot)
  fi

  # Through the cycle.
  reset_files
  write_book "$desk" "$program" "$directory"
  rm -f "$work/engine.log" "$work/relaunched.png"
  printf 'wait 0.1\n%s\nwait 0.3\n' "$launch" > "$work/start0.script"
  printf 'wait 0.1\nshot %s\nclose\nwait 0.1\n' "$work/relaunched.png" > "$work/start1.script"
  ICONBOOK_DOSBOX=$work/engine timeout 120 "$iconbook" --script "$work/start0.script" \
    --script "$work/start1.script" "$desk" > "$work/log" 2>&1 || status=$?
  # The launcher came back: what DOS's reaching jot.bat stands for.
  if [ "$kind" = dos ] && [ -z "$expected_file" ] && [ -f "$work/relaunched.png" ]; then
    crlf back > "$dosdesk/BACK.TXT"
  fi
  local ours
  ours=$(snapshot)
  local starts=0
  [ -f "$work/engine.log" ] && starts=$(wc -l < "$work/engine.log")

  local why=""
  [ "$status" -eq 0 ] || why="iconbook ended with $status"
  if [ -z "$why" ] && grep -q '^iconbook: ' "$work/log"; then
    why="iconbook reported: $(grep '^iconbook: ' "$work/log")"
  fi
  if [ -z "$why" ] && [ "$ours" != "$reference" ]; then
    why="the files differ (< ours, > reference):
$(diff <(echo "$ours") <(echo "$reference") || true)"
  fi
  # Every row but an empty line leaves something besides the relaunch's mark: a table of rows
  # that did nothing both ways would compare nothing.
  if [ -z "$why" ] && [ -n "${program//[ $tab]/}" ] &&
    [ "$(echo "$reference" | grep -v '^dos/DESK/BACK.TXT: ')" = "$start_state" ]; then
    why="the reference left the files as they were"
  fi
  if [ -z "$why" ] && [ "$starts" -ne "$want" ]; then
    why="DOSBox started $starts times, not $want"
  fi
  if [ -z "$why" ] && [ -n "${ROW_SEES:-}" ]; then
    local seen
    seen=$(tr -d '\r\n' < "$work/${ROW_SEES%% *}" 2> /dev/null || true)
    [ "$seen" = "${ROW_SEES#* }" ] || why="${ROW_SEES%% *} holds [$seen], not [${ROW_SEES#* }]"
  fi
  if [ -n "$why" ]; then
    failed "$name" "$why"
  else
    echo "ok   $name"
  fi
}

# A DOS desk: the line is DOS's, in DOSBox with the configuration's drives.
# 1. A DOS program's command tail is the rest of the line, byte for byte.
row dos 'C:\GAMES' 'TAIL.COM "a b"   c'
row dos 'C:\GAMES' 'ARGS one "two three" x'
row dos 'C:\GAMES' 'ARGS.BAT a  "b  c"'
# 2. The PATH that the configuration's [autoexec] sets, on C: and on D:.
row dos 'C:\GAMES' 'WRITEF'
row dos 'C:\GAMES' 'writef x'
row dos 'C:\GAMES' 'writed'
# 3. Drive C: is the configuration's, mounted elsewhere than the host's root.
row dos 'C:\' 'C:\GAMES\TAIL.COM from the root'
row dos 'C:\GAMES' 'tail'
# 4. DOS internal commands, with DOS's redirection and its % expansion.
row dos 'C:\GAMES' 'ECHO hi> E.TXT'
row dos 'C:\GAMES' 'copy GO.BAT G2.BAT'
row dos 'C:\GAMES' 'del OLD.TXT'
row dos 'C:\GAMES' 'type GO.BAT > T.TXT'
row dos 'C:\GAMES' 'md NEW'
row dos 'C:\GAMES' 'ren OLD.TXT NEW.TXT'
row dos 'C:\GAMES' 'ECHO  "x   y"  > Q.TXT'
row dos 'C:\GAMES' 'ECHO 100%% sure of %PATH% 5% > P.TXT'
row dos 'C:\GAMES' 'TAIL.COM < OLD.TXT > OUT.TXT'
# Text a host shell or DOSBox's own command line would read otherwise is DOS's alone.
row dos 'C:\GAMES' 'ECHO $(touch X) ; touch Y `touch Z` & touch W> S.TXT'
row dos 'C:\GAMES' 'ECHO -c @exit -conf x -noautoexec> O.TXT'
# Batch files with "call" (the launcher writes it for a name ending in BAT, and for a name it
# finds as a batch file of the directory, through the configuration's drives) and without; DOS
# comes back from them to the lines after, and the launcher comes back.
row dos 'C:\GAMES' 'GO.BAT'
row dos 'C:\GAMES' 'go'
row dos 'C:\WORK' 'GO'
# 5. Where the line starts: where DOS runs execute.bat from, the launcher's directory C:\DESK.
# A drive the configuration mounts: "cd D:\DATA" changes D:'s directory, not the drive.
row dos 'D:\DATA' 'copy C:\GAMES\GO.BAT D:'
row dos 'D:\DATA' 'ECHO d> D.TXT'
row dos 'D:\DATA' 'cd > CD2.TXT'
# A directory that does not exist: DOS says so and runs the line where it is.
row dos 'C:\NOPE' 'ECHO x> X.TXT'
row dos 'C:\NOPE' 'cd > CD3.TXT'
# No directory at all.
row dos '' 'cd > CD4.TXT'
# The batch file is the relaunch script's execute.bat.
row dos 'C:\GAMES' 'ECHO %0> Z0.TXT'
# 6. The directories the icon commands keep: the desk as DOS names it for Esc at Add an Icon's
# search path, and a host path typed at Alter's as the path of the drive that holds it.
ROW_BOOK=empty ROW_LINE2='cd C:\DESK' ROW_LAUNCH=$'choose Icon | Add an Icon\nwait 0.1\nkey Enter
wait 0.1\ntype cd > ADD.TXT\nkey Enter\nwait 0.1\nkey Esc\nwait 0.1\nclick 287 256\nwait 0.3
dclick 110 110' row dos '' 'cd > ADD.TXT'
ROW_LINE2='cd C:\GAMES' ROW_LAUNCH="choose Icon | Alter an Icon's Properties
wait 0.1
key Enter
wait 0.1
click 287 256
wait 0.1
key Enter
wait 0.1
type $work/dos/GAMES
key Enter
wait 0.3
dclick 110 110" row dos 'C:\NOPE' 'cd > ALT.TXT'
# 7. An empty program line runs nothing.
row dos 'C:\GAMES' ''
# 8. A switch glued to the name.
row dos 'C:\GAMES' 'TAIL/x'
row dos 'C:\GAMES' 'ARGS/x y'
# 9. A TAB is a blank.
row dos 'C:\GAMES' "TAIL${tab}a${tab}b"
row dos 'C:\GAMES' "ECHO${tab}tab> TB.TXT"
# 10. A program's own settings over the desk's: two icons of the desk, one with a faster CPU, each
# program seeing its own speed; expanded memory and a variable of the desk's, taken away and set
# anew by one program's file and left by the other's; the desk's drives stay, and a drive of the
# program's own is there for it (the launcher's batch takes another).
ROW_SEES='dos/FAST/SPEED.TXT FAST' row dos 'C:\FAST' 'SPEED'
ROW_SEES='dos/GAMES/SPEED.TXT SLOW' row dos 'C:\GAMES' 'SPEED'
ROW_SEES='dos/NOEMS/SPEED.TXT SLOW' row dos 'C:\NOEMS' 'SPEED'
ROW_SEES='dos/NOEMS/EMS.TXT NONE' row dos 'C:\NOEMS' 'EMS'
ROW_SEES='dos/FAST/EMS.TXT EMS ' row dos 'C:\FAST' 'EMS'
ROW_SEES='dos/NOEMS/L.TXT [noems]' row dos 'C:\NOEMS' 'ECHO [%LEVEL%]> L.TXT'
ROW_SEES='dos/FAST/L.TXT [desk]' row dos 'C:\FAST' 'ECHO [%LEVEL%]> L.TXT'
ROW_SEES='dos/DESK/L.TXT [desk]' row dos '' 'ECHO [%LEVEL%]> L.TXT'
ROW_SEES='dos/MOVED/M.TXT moved' row dos 'C:\MOVED' 'ECHO moved> M.TXT'
ROW_SEES='dosd/DATA/Y.TXT y' row dos 'C:\OWNY' 'ECHO y> Y:\Y.TXT'
# Host lines on a DOS desk: the directory is a host path, which DOS has no name for.
row dos "$work/host" 'echo hi > out.txt' host/out.txt 'hi\n' 0
row dos "$work/host" 'TAIL.COM "a b"   c' host/TAIL.TXT '[ "a b"   c]' 1

# A desk of the host (C: is the host's root): DOS programs still run as DOS ran them.
row host "$host_dos" 'TAIL.COM "a b"   c'
row host "$host_dos" 'ARGS one "two three" x'
row host "$host_dos" 'go'
row host "$host_dos" 'TAIL/x'
row host "$host_dos" 'ARGS/x y'
row host "$host_dos" "TAIL${tab}a${tab}b"
row host "$host_dos" ''
# Host rows: a line that names no file of the directory is a command line for /bin/sh.
row host "$host_dos" 'echo hi > out.txt' host/out.txt 'hi\n' 0

echo "$((rows - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
