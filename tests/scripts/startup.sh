#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up and shutdown of the real game, headless: the single copy, its exit codes, the settings file, and data
# or settings files that are missing, damaged, folders or FIFOs.
set -euo pipefail

bin=${TARNWICK_BIN:?TARNWICK_BIN must point at the build bin folder}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
user="$XDG_DATA_HOME/tarnwick"
cfg="$user/Tarnwick.cfg"
lock="$XDG_RUNTIME_DIR/tarnwick.lock"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

le32() {
    local v=$(($1 & 0xFFFFFFFF))
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255)))"
}

# write_settings <sound volume>: a settings file with the defaults and that volume.
write_settings() {
    mkdir -p "$user"
    {
        le32 0xA173B7C2
        for option in "$1" 0 2 2 2 0 1 0 0 1 1 1 0; do le32 "$option"; done
        for key in 0 5 6 7 -1; do le32 "$key"; done
    } >"$cfg"
}

# A program folder of its own: the executable (copied, since its folder is found from the running file) and
# links to the built data files, less the ones named.
make_program() {
    rm -rf "$work/bin"
    mkdir -p "$work/bin/Data" "$work/bin/Maps"
    cp "$bin/tarnwick" "$work/bin/"
    local built name missing
    for built in "$bin"/Data/*; do
        [ -e "$built" ] || continue
        name=$(basename "$built")
        for missing in "$@"; do [ "$name" = "$missing" ] && continue 2; done
        ln -s "$built" "$work/bin/Data/$name"
    done
}

# Waits until a running copy holds the single-instance lock. It looks in /proc/locks rather than trying the
# lock itself, which would make a copy that starts just then believe another one runs.
wait_for_lock() {
    for _ in $(seq 100); do
        if [ -e "$lock" ] && grep -q "FLOCK.*:$(stat -c %i "$lock") " /proc/locks; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# run_until_signal <signal> [arguments...]: starts the game, waits for it to hold the lock, sends it the signal
# (TERM as the window manager would, HUP as a closed terminal would) and reports its exit code in $rc.
run_until_signal() {
    local signal=$1
    shift
    "$work/bin/tarnwick" "$@" 2>"$work/stderr.txt" &
    local game=$!
    if ! wait_for_lock; then
        rc=$(wait "$game" && echo 0 || echo $?)
        return
    fi
    sleep 0.3
    kill -"$signal" "$game"
    rc=0
    wait "$game" || rc=$?
}

run_until_quit() {
    run_until_signal TERM "$@"
}

# A second copy ends at once with 1, says nothing and leaves the first copy's settings file alone.
make_program
write_settings 0
cp "$cfg" "$work/settings.before"
"$work/bin/tarnwick" 2>"$work/first.txt" &
first=$!
wait_for_lock || fail "the first copy never took the lock"
rc=0
timeout 10 "$work/bin/tarnwick" 2>"$work/second.txt" || rc=$?
[ "$rc" = 1 ] || fail "a second copy ended with $rc, not 1"
# The allocation report at exit goes to the debug console; nothing else may.
grep -qv '^\$\$\$ ' "$work/second.txt" && fail "a second copy said: $(cat "$work/second.txt")"
cmp -s "$cfg" "$work/settings.before" || fail "a second copy changed the settings file"
kill -TERM "$first"
rc=0
wait "$first" || rc=$?
[ "$rc" = 0 ] || fail "closing the window ended the game with $rc, not 0"
[ -s "$cfg" ] || fail "no settings file after an orderly exit"

# An orderly exit writes the settings file even when there was none.
rm -f "$cfg"
run_until_quit --no_sound
[ "$rc" = 0 ] || fail "the game ended with $rc, not 0"
[ "$(stat -c %s "$cfg" 2>/dev/null)" = 76 ] || fail "the settings file was not written at exit"

# expect_failure <message> <data file> <sound volume> [missing|folder|fifo|cut]: with the data file missing (or a
# folder, a FIFO no one writes, or cut short in its place) the start shows the message and ends with -1 at once,
# and the settings that copy loaded are still written.
expect_failure() {
    local kind=${4:-missing} file="$work/bin/Data/$2"
    make_program "$2"
    [ ! -e "$file" ] || { fail "$file is still there"; return; }
    case $kind in
    folder) mkdir "$file" ;;
    fifo) mkfifo "$file" ;;
    cut) head -c 1000 "$bin/Data/$2" >"$file" ;;
    esac
    write_settings "$3"
    rc=0
    timeout 20 "$work/bin/tarnwick" 2>"$work/stderr.txt" || rc=$?
    [ "$rc" = 255 ] || fail "with $2 $kind the game ended with $rc, not -1"
    grep -qxF "$1" "$work/stderr.txt" || fail "with $2 $kind the message \"$1\" was not shown: $(cat "$work/stderr.txt")"
    [ "$(stat -c %s "$cfg" 2>/dev/null)" = 76 ] || fail "with $2 $kind the settings file was not written"
}

expect_failure "Unable to init text composer!" std.fnt 5
expect_failure "Unable to open sprite file!" game.gfx 0
expect_failure "Unable to open sound resources file!" game.sfx 5
expect_failure "Unable to open game objects file!" objects.dat 0
expect_failure "Unable to init text composer!" big.fnt 0 fifo
expect_failure "Unable to open sprite file!" game.gfx 0 fifo
expect_failure "Unable to open sprite file!" game.gfx 0 folder
expect_failure "Unable to open sprite file!" game.gfx 0 cut
expect_failure "Unable to open sound resources file!" game.sfx 5 fifo
expect_failure "Game objects file is corrupted!" objects.dat 0 fifo
expect_failure "Game objects file is corrupted!" objects.dat 0 folder
expect_failure "Game objects file is corrupted!" objects.dat 0 cut
make_program

# A hang-up ends the game as cleanly as the window manager does: the settings are saved.
rm -f "$cfg"
run_until_signal HUP --no_sound
[ "$rc" = 0 ] || fail "a hang-up ended the game with $rc, not 0"
[ "$(stat -c %s "$cfg" 2>/dev/null)" = 76 ] || fail "the settings file was not written after a hang-up"

# A FIFO in place of the settings file is read as a damaged file: the defaults, and a real file at exit.
rm -f "$cfg"
mkfifo "$cfg"
run_until_quit --no_sound
[ "$rc" = 0 ] || fail "with a FIFO for its settings the game ended with $rc: $(cat "$work/stderr.txt")"
[ -f "$cfg" ] && [ "$(stat -c %s "$cfg")" = 76 ] || fail "the FIFO was not replaced by a settings file"

# no_temporary_files <folder>: a failed save leaves nothing behind.
no_temporary_files() {
    if find "$1" -name '*.tmp.*' | grep -q .; then
        fail "temporary files were left: $(find "$1" -name '*.tmp.*')"
    fi
}

# A folder in place of the settings file: the game says once why its settings cannot be saved and plays on.
rm -f "$cfg"
mkdir -p "$cfg/inside"
run_until_quit --no_sound
[ "$rc" = 0 ] || fail "with a folder for its settings the game ended with $rc"
told=$(grep -c "^The settings cannot be saved ($cfg is a folder)" "$work/stderr.txt" || true)
[ "$told" = 1 ] || fail "a folder for the settings was told $told times: $(cat "$work/stderr.txt")"
no_temporary_files "$user"
rm -rf "$cfg"

# A user data folder that cannot be made: the game says so once and still runs as the only copy.
saved_home=$XDG_DATA_HOME
export XDG_DATA_HOME="$work/blocked/share"
mkdir -p "$work/blocked"
: >"$work/blocked/share"
"$work/bin/tarnwick" --no_sound 2>"$work/first.txt" &
first=$!
wait_for_lock || fail "without a user data folder the game never took the lock: $(cat "$work/first.txt")"
rc=0
timeout 10 "$work/bin/tarnwick" --no_sound 2>"$work/second.txt" || rc=$?
[ "$rc" = 1 ] || fail "without a user data folder a second copy ended with $rc, not 1"
kill -TERM "$first"
rc=0
wait "$first" || rc=$?
[ "$rc" = 0 ] || fail "without a user data folder the game ended with $rc, not 0"
told=$(grep -c "^The settings cannot be saved (the folder $XDG_DATA_HOME/tarnwick cannot be made" "$work/first.txt" || true)
[ "$told" = 1 ] || fail "an unusable user data folder was told $told times: $(cat "$work/first.txt")"
export XDG_DATA_HOME=$saved_home

# With Sound Volume 0 the sound file is never opened, so its absence goes unnoticed.
make_program game.sfx
write_settings 0
run_until_quit
[ "$rc" = 0 ] || fail "with sound off and no sound file the game ended with $rc: $(cat "$work/stderr.txt")"
# "--no_sound" keeps the mixer off, but the sound file is still opened.
write_settings 5
rc=0
timeout 20 "$work/bin/tarnwick" --no_sound 2>"$work/stderr.txt" || rc=$?
[ "$rc" = 255 ] || fail "with --no_sound and no sound file the game ended with $rc, not -1"

if [ "$failures" != 0 ]; then
    exit 1
fi
echo "start-up: all cases passed"
