#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The long soak: all-computer games of every scenario for many days and several seeds, built with the address
# and undefined-behaviour sanitizers. Every game saves and reloads at every day boundary and must keep its hash
# (--check), must never stall or crash, and must give the same lines when played again with its seed. Prints
# what each player gained in each game.
# Usage: scripts/soak.sh [days, default 200] [seeds, default "1 2 3 4 5"]
# BUILD_DIR chooses the build folder (default: build-asan); JOBS the games played side by side (default 4).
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
export -f game
export build days work

start=$(date +%s)
status=0
for map in "$build"/bin/Maps/*.twm; do
    for seed in $seeds; do
        echo "$map $seed"
    done
done | xargs -P "$jobs" -n 2 bash -c 'game "$0" "$1"' || status=1
cat "$work"/*.gains 2>/dev/null || true
echo "soak: $days days, seeds $seeds, $(($(date +%s) - start)) s"
[ "$status" = 0 ] && echo "soak: all games passed"
exit "$status"
