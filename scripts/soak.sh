#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The long soak, built with the address and undefined-behaviour sanitizers.
# - All-computer games of every scenario for many days and several seeds. Every game saves and reloads at every
#   day boundary and must keep its hash (--check), must never stall or crash, and must give the same lines when
#   played again with its seed. Prints what each player gained in each game.
# - Random taps, drags and keys on every screen and dialog of a running game for a minute each (RANDOM_SECONDS)
#   with the same seeds. The tests' watchdog ends a run whose main loop stops passing.
# Usage: scripts/soak.sh [days, default 200] [seeds, default "1 2 3 4 5"]
# BUILD_DIR chooses the build folder (default: build-asan); JOBS the runs side by side (default 4).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-asan}
days=${1:-200}
seeds=${2:-1 2 3 4 5}
jobs=${JOBS:-4}
BUILD_DIR=$build "$root/scripts/setup.sh" -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_SANITIZE=ON -DTARNWICK_BENCH=OFF

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$work/home XDG_RUNTIME_DIR=$work/run
export TARNWICK_RANDOM_SECONDS=${RANDOM_SECONDS:-60}
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"

# game MAP SEED: plays it twice and leaves its gains in the work folder; fails on any difference.
game() {
    local map=$1 seed=$2
    local name
    name=$(basename "$map" .twm)-$seed
    if ! "$build/tools/autoplay" "$map" --days "$days" --seed "$seed" --check >"$work/$name.1" 2>"$work/$name.err"; then
        echo "FAIL: $name: $(grep -v '^\*\|^--\|artifacts:\|^$' "$work/$name.err" | tail -n 3)"
        return 1
    fi
    "$build/tools/autoplay" "$map" --days "$days" --seed "$seed" >"$work/$name.2" 2>/dev/null || {
        echo "FAIL: $name: the second game failed"
        return 1
    }
    cmp -s "$work/$name.1" "$work/$name.2" || {
        echo "FAIL: $name: the same seed gave another game"
        return 1
    }
    { echo "$name:"; grep '^gains ' "$work/$name.1"; } >"$work/$name.gains"
}

# random_input TEST SEED: one random-input test with the seed; its output stays in the work folder.
random_input() {
    local test=$1 seed=$2
    local log=$work/${test//\//_}-$seed.log
    if ! TARNWICK_RANDOM_SEED=$seed "$build/bin/tests_screens" --gtest_filter="$test" >"$log" 2>&1; then
        echo "FAIL: $test, seed $seed:"
        grep -v '^\[\|^$\|^First frame\|^\* ' "$log" | tail -n 20
        return 1
    fi
    grep 'random events$' "$log" | sed "s/^/seed $seed: /"
}
export -f game random_input
export build days work

start=$(date +%s)
status=0
for map in "$build"/bin/Maps/*.twm; do
    for seed in $seeds; do
        echo "game $map $seed"
    done
done | xargs -P "$jobs" -n 3 bash -c '"$0" "$1" "$2"' || status=1
cat "$work"/*.gains 2>/dev/null || true
tests=$("$build/bin/tests_screens" --gtest_list_tests --gtest_filter='RandomInput.*:*RandomDialogInput*' |
    awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')
for test in $tests; do
    for seed in $seeds; do
        echo "random_input $test $seed"
    done
done | xargs -P "$jobs" -n 3 bash -c '"$0" "$1" "$2"' || status=1
echo "soak: $days days, $TARNWICK_RANDOM_SECONDS s of random input per screen, seeds $seeds, $(($(date +%s) - start)) s"
[ "$status" = 0 ] && echo "soak: all runs passed"
exit "$status"
