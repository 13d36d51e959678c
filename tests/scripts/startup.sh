#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up and shutdown of the real game, headless: the single copy, its exit codes and the settings file.
set -euo pipefail

bin=${TARNWICK_BIN:?TARNWICK_BIN must point at the build bin folder}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$work/home"
user="$XDG_DATA_HOME/tarnwick"
cfg="$user/Tarnwick.cfg"
lock="$user/tarnwick.lock"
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
    for file in "$bin"/Data/*; do
        [ -e "$file" ] || continue
        local name
        name=$(basename "$file")
        for missing in "$@"; do [ "$name" = "$missing" ] && continue 2; done
        ln -s "$file" "$work/bin/Data/$name"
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

# run_until_quit: starts the game, waits for it to hold the lock, ends it as the window manager would and
# reports its exit code in $rc.
run_until_quit() {
    "$work/bin/tarnwick" "$@" 2>"$work/stderr.txt" &
    local game=$!
    if ! wait_for_lock; then
        rc=$(wait "$game" && echo 0 || echo $?)
        return
    fi
    sleep 0.3
    kill -TERM "$game"
    rc=0
    wait "$game" || rc=$?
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
[ -s "$work/second.txt" ] && fail "a second copy said: $(cat "$work/second.txt")"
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

# expect_failure <message> <missing data file> <sound volume>: the start shows the message and ends with -1,
# and the settings that copy loaded are still written.
expect_failure() {
    make_program "$2"
    write_settings "$3"
    rc=0
    timeout 20 "$work/bin/tarnwick" 2>"$work/stderr.txt" || rc=$?
    [ "$rc" = 255 ] || fail "without $2 the game ended with $rc, not -1"
    grep -qxF "$1" "$work/stderr.txt" || fail "without $2 the message \"$1\" was not shown"
    [ "$(stat -c %s "$cfg" 2>/dev/null)" = 76 ] || fail "without $2 the settings file was not written"
}

expect_failure "Unable to init text composer!" std.fnt 5
expect_failure "Unable to open sprite file!" game.gfx 0
expect_failure "Unable to open sound resources file!" game.sfx 5
expect_failure "Unable to open game objects file!" objects.dat 0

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
