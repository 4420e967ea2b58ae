#!/usr/bin/env bash
# Unpacks the portable zip of one architecture into a new Wine prefix and runs the real window
# from there on a virtual display, as a user would: it loads a folder of tagged MP3 files, fills
# the table from the tags, previews, renames and undoes, and the disk is checked after each step.
# A batch of the command line killed part way is then finished by the window at its next start.
# Then the installer installs the same files for the user, its Start-menu entry and uninstaller,
# and the uninstaller removes them again.
#   window-under-wine.sh ZIP INSTALLER WORK
# WORK is a new folder for the prefix, the files and a screenshot (window.png). Nothing of the
# build tree is on the program's path: it runs from the unpacked zip, in a folder of its own.
set -uo pipefail

zip=$1
installer=$2
work=$3

say() { echo "window-under-wine: $*"; }
fail() {
    say "FAIL: $*"
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
export LC_ALL=C.UTF-8

# A display of our own: the first free number from 90 on.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
    wineserver -k 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
}
trap cleanup EXIT
export DISPLAY=":$display"
for _ in $(seq 1 50); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done

mkdir -p "$WINEPREFIX"
# As in scripts/test.d/windows: a wineserver away from every pipe of ours.
wineserver -p </dev/null >/dev/null 2>&1 || fail "cannot start a wineserver"
wineboot -i </dev/null >"$work/wineboot.log" 2>&1 || fail "wineboot: $(cat "$work/wineboot.log")"
# Wine looks for the dialog font "MS Shell Dlg" in Tahoma, which Debian ships apart from Wine.
cp /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"

mkdir -p "$work/unpacked"
unzip -q "$zip" -d "$work/unpacked" || fail "cannot unpack $zip"
program=$(find "$work/unpacked" -maxdepth 2 -name mp3vantrel.exe | head -n 1)
[ -n "$program" ] || fail "no mp3vantrel.exe in $zip"

# The four bytes of N, big-endian, with BITS bits of each byte used (7 for a tag's size).
be32() {
    local n=$1 bits=$2 mask=$(((1 << $2) - 1)) shift byte
    for shift in 3 2 1 0; do
        byte=$((n >> (shift * bits) & mask))
        printf '%b' "\\x$(printf %02x "$byte")"
    done
}

# tagged_mp3 PATH TRACK ARTIST TITLE: an ID3v2.3 tag of Latin-1 text frames (the arguments are
# Latin-1 bytes) and one MPEG audio frame.
tagged_mp3() {
    local LC_ALL=C
    local path=$1 field size=0 index=0
    shift
    local ids=(TRCK TPE1 TIT2)
    for field in "$@"; do size=$((size + 11 + ${#field})); done
    {
        printf 'ID3\x03\x00\x00'
        be32 "$size" 7
        for field in "$@"; do
            printf '%s' "${ids[index]}"
            be32 $((${#field} + 1)) 8
            printf '\x00\x00\x00%s' "$field"
            index=$((index + 1))
        done
        printf '\xff\xfb\x90\x64'
        head -c 413 /dev/zero
    } >"$path"
}

album="$work/album"
mkdir -p "$album"
tagged_mp3 "$album/a.mp3" 1 "Nina Simone" "Feeling Good"
tagged_mp3 "$album/b.mp3" 2 "Miles Davis" "So What"
tagged_mp3 "$album/c.mp3" 3 $'Bj\xf6rk' $'J\xf3ga'
declare -A content
for file in a b c; do
    content[$file]=$(sha256sum <"$album/$file.mp3")
done

# The names in folder $1, one a line, in byte order.
names_in() {
    find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort
}

# Waits up to 30 s until the album holds exactly the names given, each with the content of the
# original file named in front of it ("a=01_...mp3").
album_holds() {
    local expected=("$@") entry
    local wanted
    wanted=$(printf '%s\n' "${expected[@]#*=}" | LC_ALL=C sort)
    for _ in $(seq 1 150); do
        if [ "$(names_in "$album")" = "$wanted" ]; then
            for entry in "${expected[@]}"; do
                [ "$(sha256sum <"$album/${entry#*=}")" = "${content[${entry%%=*}]}" ] ||
                    fail "${entry#*=} does not hold what ${entry%%=*}.mp3 held"
            done
            return 0
        fi
        sleep 0.2
    done
    say "the album holds: $(names_in "$album" | tr '\n' ' ')"
    return 1
}

# The window runs in a folder of its own, started by its path in the unpacked zip.
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && wine "$program" >"$work/window.out" 2>"$work/window.err"
    echo $? >"$work/window.status") &

window=
for _ in $(seq 1 120); do
    window=$(xdotool search --name '^mp3_vantrel' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.5
done
[ -n "$window" ] || fail "the window did not appear within a minute: $(cat "$work/window.err")"
xdotool windowfocus --sync "$window"
# With no window manager the X window is the window's client area, laid out in fixed places. The
# window centres itself once shown: its place is read once it has stopped moving.
geometry=
for _ in $(seq 1 20); do
    sleep 0.3
    now=$(xdotool getwindowgeometry --shell "$window")
    [ "$now" = "$geometry" ] && break
    geometry=$now
done
eval "$geometry"
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; }

# The path box: typed, and Enter loads.
windowsAlbum="Z:${album//\//\\}"
click 250 63
xdotool key ctrl+a
xdotool type --delay 10 "$windowsAlbum"
xdotool key Return
# Fill from tags, Preview: nothing on the disk changes. A fill's progress dialog hands queued
# keys on while it reads, so the next key waits until three files' tags are surely read.
sleep 1
xdotool key ctrl+t
sleep 1
xdotool key alt+p
sleep 1
import -window root "$work/window.png"
album_holds a=a.mp3 b=b.mp3 c=c.mp3 || fail "loading, filling or previewing changed the album"

xdotool key alt+r
renamed=(a=01_Nina_Simone_-_Feeling_Good__kv71.mp3 b=02_Miles_Davis_-_So_What__kv71.mp3
    "c=03_Björk_-_Jóga__kv71.mp3")
album_holds "${renamed[@]}" || fail "Rename did not give the names the tags make"
say "ok    loaded, filled from tags, previewed and renamed"
ls "$WINEPREFIX"/drive_c/users/*/AppData/Local/mp3vantrel/*.journal >/dev/null 2>&1 ||
    fail "no journal under %LOCALAPPDATA%\\mp3vantrel"

# Undo is the window's while the focus is in the grid (a text box keeps its own Ctrl+Z).
click 40 114
xdotool key ctrl+z
album_holds a=a.mp3 b=b.mp3 c=c.mp3 || fail "Undo did not put every old name back"
say "ok    undone"

xdotool key --window "$window" alt+F4
for _ in $(seq 1 100); do
    [ -s "$work/window.status" ] && break
    sleep 0.2
done
[ "$(cat "$work/window.status" 2>/dev/null)" = 0 ] ||
    fail "the window did not close with status 0: $(cat "$work/window.status" 2>/dev/null)"
say "ok    closed"

# The command line from the same folder previews without touching the album.
preview=$(cd "$work/elsewhere" && wine "$(dirname "$program")/mp3vantrel-cli.exe" "$windowsAlbum" \
    2>/dev/null | tr -d '\r')
grep -qx 'a.mp3 -> 01_Artist_-_Title__kv71.mp3' <<<"$preview" ||
    fail "the command line's preview: $preview"
album_holds a=a.mp3 b=b.mp3 c=c.mp3 || fail "the command line's preview changed the album"
say "ok    the command line previews"

# A batch cut off: the command line is killed as soon as its first file has its new name, and the
# window offers to finish it when it starts. Every file then has a new name, and no content is
# lost or doubled: each file holds its old name.
cut="$work/cut"
mkdir -p "$cut"
for number in $(seq 1000 2999); do
    echo "$number.mp3" >"$cut/$number.mp3"
done
(cd "$work/elsewhere" && exec wine "$(dirname "$program")/mp3vantrel-cli.exe" --apply --defaults \
    "Z:${cut//\//\\}" >/dev/null 2>&1) &
cli=$!
cutOff=false
for _ in $(seq 1 3000); do
    if compgen -G "$cut/*_Artist_*" >/dev/null; then
        kill -KILL "$cli" 2>/dev/null && cutOff=true
        break
    fi
    kill -0 "$cli" 2>/dev/null || break
    sleep 0.01
done
wait "$cli" 2>/dev/null
"$cutOff" || fail "the command line's batch was not cut off: it ended before its kill"
old=$(names_in "$cut" | grep -c '^[0-9]*\.mp3$')
say "the command line was killed with $((2000 - old)) of 2000 files moved"

(cd "$work/elsewhere" && wine "$program" >"$work/window2.out" 2>"$work/window2.err"
    echo $? >"$work/window2.status") &
offer=
for _ in $(seq 1 120); do
    offer=$(xdotool search --name '^Renames cut off$' 2>/dev/null | head -n 1)
    [ -n "$offer" ] && break
    sleep 0.5
done
[ -n "$offer" ] || fail "the window offered no recovery: $(cat "$work/window2.err")"
xdotool windowfocus --sync "$offer"
# Finish is the offer's default button.
xdotool key Return
for _ in $(seq 1 150); do
    [ "$(names_in "$cut" | grep -c '_Artist_')" = 2000 ] && break
    sleep 0.2
done
[ "$(names_in "$cut" | wc -l)" = 2000 ] ||
    fail "after Finish the folder holds: $(names_in "$cut" | grep -v '_Artist_' | head -5)"
[ "$(names_in "$cut" | grep -c '_Artist_')" = 2000 ] || fail "Finish left old names"
[ "$(cat "$cut"/* | LC_ALL=C sort | tr '\n' ' ')" = "$(seq -f '%g.mp3' 1000 2999 | tr '\n' ' ')" ] ||
    fail "Finish lost or doubled a file's content"
say "ok    a cut-off batch finished by the window"
window=$(xdotool search --name '^mp3_vantrel' 2>/dev/null | head -n 1)
xdotool key --window "$window" alt+F4
for _ in $(seq 1 100); do
    [ -s "$work/window2.status" ] && break
    sleep 0.2
done

# The installer, silent, for this user alone.
wine "$installer" /S </dev/null >/dev/null 2>&1 || fail "the installer failed"
installed=$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Local/Programs/"MP3 Vantrel")
menu=$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs)
diff -r "$(dirname "$program")" "$installed" -x uninstall.exe >"$work/installed.diff" ||
    fail "the installed files differ from the zip's: $(cat "$work/installed.diff")"
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller"
[ -f "$menu/MP3 Vantrel.lnk" ] || fail "no Start-menu entry in $menu"
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\mp3vantrel' \
    /v UninstallString </dev/null >/dev/null 2>&1 || fail "Windows' list of programs lacks it"
say "ok    installed for the user, with a Start-menu entry and an uninstaller"

# A file of the user's in the program's folder stays.
echo "mine" >"$installed/notes.txt"
wine "$installed/uninstall.exe" /S </dev/null >/dev/null 2>&1
# The uninstaller runs from a copy of itself and returns at once.
for _ in $(seq 1 150); do
    [ ! -e "$installed/uninstall.exe" ] && break
    sleep 0.2
done
[ "$(names_in "$installed" 2>/dev/null)" = notes.txt ] ||
    fail "the uninstaller left: $(names_in "$installed" | tr '\n' ' ')"
[ ! -e "$menu/MP3 Vantrel.lnk" ] || fail "the Start-menu entry stayed"
say "ok    uninstalled, the user's own file left in place"
