#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang and runs each for a bounded time, seeded with its fixtures, the
# built files of its kind and the empty input. Fails when any target reports anything: a crash, a leak, a
# time-out or a sanitizer report of any kind.
# Usage: scripts/fuzz.sh [seconds per target, default 20]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-fuzz}
seconds=${1:-20}
CC=clang CXX=clang++ BUILD_DIR=$build "$root/scripts/setup.sh" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_FUZZ=ON -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF

# The build stops at the first report of every sanitizer; these make sure the run-time agrees.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# What a report looks like in a target's output, whatever the exit status.
report='runtime error:|Sanitizer:|ERROR: libFuzzer|^SUMMARY: '

# built_seeds <target> <folder>: the files the build made that the target reads.
built_seeds() {
    local data="$build/bin/Data"
    case $1 in
    font_loader) cp "$data"/*.fnt "$2/" ;;
    game_data)
        cp "$data/objects.dat" "$2/"
        # The target seals a body itself, so the deciphered body reaches the section readers.
        "$build/tools/gamedump" "$data/objects.dat" --body "$2/objects.body"
        ;;
    map_file) cp "$build"/bin/Maps/*.twm "$2/" ;;
    saved_game)
        # Each built scenario played headless: a saved game of its first day and one of its second week.
        local map stem saves
        for map in "$build"/bin/Maps/*.twm; do
            stem=${map##*/}
            stem=${stem%.twm}
            "$build/tools/autoplay" "$map" --days 8 --save-every-day "$2/$stem" >/dev/null \
                2>"$build/logs/autoplay-$stem.log" ||
                echo "autoplay did not play $stem for 8 days (see $build/logs/autoplay-$stem.log);" \
                    "its saved games so far are the seeds"
            saves=("$2/$stem"/day-*.tws)
            if ((${#saves[@]})); then
                cp "${saves[0]}" "$2/$stem-first.tws"
                cp "${saves[-1]}" "$2/$stem-last.tws"
            fi
            rm -rf "${2:?}/$stem"
        done
        ;;
    sound_file) cp "$data/game.sfx" "$2/" ;;
    sprite_file) cp "$data/game.gfx" "$2/" ;;
    esac
}

shopt -s nullglob
# The targets write each input to a file of their own in TMPDIR: kept in the build folder, not /tmp.
export TMPDIR="$build/tmp"
mkdir -p "$build/logs" "$build/artifacts" "$TMPDIR"
failed=()
for fuzzer in "$build"/fuzz/fuzz_*; do
    name=${fuzzer##*/fuzz_}
    seeds="$build/seeds/$name"
    rm -rf "$seeds"
    mkdir -p "$seeds" "$build/corpus/$name"
    fixtures=("$root/fuzz/seeds/$name"/*)
    ((${#fixtures[@]})) && cp "${fixtures[@]}" "$seeds/"
    built_seeds "$name" "$seeds"
    : >"$seeds/empty"
    # Long enough for the largest seed, so mutations of a whole real file are tried.
    max_len=$(find "$seeds" -type f -printf '%s\n' | sort -n | tail -n 1)
    max_len=$((max_len > 4096 ? max_len : 4096))
    log="$build/logs/$name.log"
    echo "== fuzz_$name for ${seconds}s, inputs up to $max_len bytes"
    status=0
    "$fuzzer" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$name-" "$build/corpus/$name" "$seeds" >"$log" 2>&1 || status=$?
    if [ "$status" != 0 ] || grep -qE "$report" "$log"; then
        echo "fuzz_$name FAILED (exit status $status); the report, from $log:"
        grep -m 1 -A 40 -E "$report" "$log" || tail -n 40 "$log"
        failed+=("$name")
    else
        grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+.*DONE)' "$log" || tail -n 3 "$log"
    fi
done
if ((${#failed[@]})); then
    echo "fuzzing failed: ${failed[*]}"
    exit 1
fi
echo "fuzzing: every target ran clean"
