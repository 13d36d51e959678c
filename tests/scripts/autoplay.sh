#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The headless driver plays every scenario with computer players for a few weeks (the long games are
# scripts/soak.sh): every day's saved game loads into a second world with the same hash, the same seed gives the
# same lines twice, another seed another game, a day's saved game is written for every day, heroes gain levels,
# and the scenario's humans can be kept passive.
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

# Days per scenario: enough for battles, captures and hires, short enough for a sanitizer build.
declare -A days=([ford_of_tarn]=28 [four_banners]=28 [hollow_crown]=14)
line='^(day [0-9]+ hash [0-9A-F]{8}|days [0-9]+ hash [0-9A-F]{8}|player [0-5] castles [0-9]+ heroes [0-9]+ levels (-|[0-9]+(,[0-9]+)*) gold [0-9]+ strength [0-9]+|gains player [0-5] castles [0-9]+->[0-9]+ top level [0-9]+->[0-9]+ strength [0-9]+->[0-9]+( defeated on day [0-9]+)?)$'

for map in "$bin"/Maps/*.twm; do
    name=$(basename "$map" .twm)
    n=${days[$name]:-14}
    "$tools/autoplay" "$map" --days "$n" --seed 7 --check >"$work/$name.1" 2>/dev/null || fail "$name: the first run failed"
    "$tools/autoplay" "$map" --days "$n" --seed 7 --save-every-day "$work/$name-saves" >"$work/$name.2" 2>/dev/null ||
        fail "$name: the second run failed"
    cmp -s "$work/$name.1" "$work/$name.2" || fail "$name: the same seed gave other lines"
    "$tools/autoplay" "$map" --days "$n" --seed 8 >"$work/$name.3" 2>/dev/null || fail "$name: the run with another seed failed"
    cmp -s "$work/$name.1" "$work/$name.3" && fail "$name: another seed gave the same game"

    [ "$(grep -c '^day [0-9]* hash [0-9A-F]\{8\}$' "$work/$name.1")" = "$n" ] || fail "$name: not $n day lines"
    grep -q "^days $n hash [0-9A-F]\{8\}$" "$work/$name.1" || fail "$name: no closing line"
    players=$(awk '/^day 1 /{on=1; next} /^day 2 /{exit} on' "$work/$name.1" | wc -l)
    [ "$players" -ge 2 ] || fail "$name: fewer than two players listed"
    [ "$(grep -c '^gains player ' "$work/$name.1")" = "$players" ] || fail "$name: not one gains line per player"
    bad=$(grep -v -E "$line" "$work/$name.1" || true)
    [ -z "$bad" ] || fail "$name: unexpected lines: $bad"
    [ "$(ls "$work/$name-saves" | wc -l)" = "$n" ] || fail "$name: not one saved game a day"
    top=$(awk '/^player / { k = split($8, levels, ","); for (i = 1; i <= k; ++i) if (levels[i] + 0 > top) top = levels[i] + 0 }
               END { print top + 0 }' "$work/$name.1")
    [ "$top" -ge 2 ] || fail "$name: no hero rose above level 1 in $n days"
done

# The Ford of Tarn's human, kept passive, never leaves its castle: it takes no other castle.
ford="$bin/Maps/ford_of_tarn.twm"
"$tools/autoplay" "$ford" --days 14 --seed 7 --passive-humans --check >"$work/passive" 2>/dev/null ||
    fail "the game with a passive human failed"
awk '/^gains player 0 castles/ { if ($5 != "1->1" && $5 != "1->0") bad = 1 } END { exit bad }' "$work/passive" ||
    fail "the passive human gained castles"

"$tools/autoplay" >/dev/null 2>&1 && fail "no map was accepted"
"$tools/autoplay" "$work/none.twm" >/dev/null 2>&1 && fail "a missing map was accepted"
"$tools/autoplay" "$ford" --days zero >/dev/null 2>&1 && fail "a bad day count was accepted"
# A folder for the saved games that cannot be made is named in a message, not an abort.
: >"$work/file"
status=0
"$tools/autoplay" "$ford" --days 1 --save-every-day "$work/file/saves" >/dev/null 2>"$work/nofolder" || status=$?
[ "$status" = 1 ] && grep -q "^autoplay: cannot make .*file/saves" "$work/nofolder" ||
    fail "a folder that cannot be made did not give its message and exit 1"

[ "$failures" = 0 ] || exit 1
echo "autoplay: all checks passed"
