#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The headless driver plays both scenarios for 120 days, fighting their battles: the same seed gives the same
# lines twice, every day's saved game loads again and saves to the same bytes, a day's saved game is written for
# every day, and heroes gain levels.
set -euo pipefail

tools=${TARNWICK_TOOLS:?TARNWICK_TOOLS must point at the build tools folder}
bin=${TARNWICK_BIN:?TARNWICK_BIN must point at the build bin folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for map in "$bin"/Maps/*.twm; do
    name=$(basename "$map" .twm)
    "$tools/autoplay" "$map" --days 120 --seed 7 --check-saves >"$work/$name.1" || fail "$name: the first run failed"
    "$tools/autoplay" "$map" --days 120 --seed 7 --save-every-day "$work/$name-saves" >"$work/$name.2" ||
        fail "$name: the second run failed"
    cmp -s "$work/$name.1" "$work/$name.2" || fail "$name: the same seed gave other lines"
    "$tools/autoplay" "$map" --days 120 --seed 8 >"$work/$name.3" || fail "$name: the run with another seed failed"
    cmp -s "$work/$name.1" "$work/$name.3" && fail "$name: another seed gave the same game"

    [ "$(grep -c '^day [0-9]* hash [0-9A-F]\{8\}$' "$work/$name.1")" = 120 ] || fail "$name: not 120 day lines"
    tail -n 1 "$work/$name.1" | grep -q '^days 120 hash [0-9A-F]\{8\}$' || fail "$name: no closing line"
    players=$(awk '/^day 1 /{on=1; next} /^day 2 /{exit} on' "$work/$name.1" | wc -l)
    [ "$players" -ge 2 ] || fail "$name: fewer than two players listed"
    bad=$(grep -v -E '^(day [0-9]+ hash [0-9A-F]{8}|days 120 hash [0-9A-F]{8}|player [0-5] castles [0-9]+ heroes [0-9]+ levels (-|[0-9]+(,[0-9]+)*) gold [0-9]+ strength [0-9]+)$' "$work/$name.1" || true)
    [ -z "$bad" ] || fail "$name: unexpected lines: $bad"
    [ "$(ls "$work/$name-saves" | wc -l)" = 120 ] || fail "$name: not one saved game a day"
    top=$(awk '/^player / { n = split($8, levels, ","); for (i = 1; i <= n; ++i) if (levels[i] + 0 > top) top = levels[i] + 0 }
               END { print top + 0 }' "$work/$name.1")
    [ "$top" -ge 2 ] || fail "$name: no hero rose above level 1 in 120 days"
done

"$tools/autoplay" >/dev/null 2>&1 && fail "no map was accepted"
"$tools/autoplay" "$work/none.twm" >/dev/null 2>&1 && fail "a missing map was accepted"
"$tools/autoplay" "$bin/Maps/ford_of_tarn.twm" --days zero >/dev/null 2>&1 && fail "a bad day count was accepted"

[ "$failures" = 0 ] || exit 1
echo "autoplay: all checks passed"
