#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The map compiler: a small source builds a map; bad sources fail with a message and write nothing.
set -euo pipefail
tool="$TARNWICK_TOOLS/mapcompiler"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# source NAME PLAYERS TERRAIN [EXTRA]: a map of 3 x 2 cells unless the terrain says otherwise.
source() {
    cat > "$work/$1.json" <<JSON
{"name": "Tiny", "description": "A test.", "author": "test", "players": [$2],
 "terrain": [$3]${4:-}}
JSON
}
land='"gggg", "gddg", "gggg"'
two='{"colour": "red", "nation": "tower", "control": "any"}, {"colour": "cyan", "nation": "random", "control": "computer"}'

source good "$two" "$land" ', "ultimate": {"cell": [1, 1], "radius": 2}'
"$tool" "$work" "$work/good.json"
[ "$(head -c 4 "$work/good.twm")" = GMAP ] || { echo "no map magic"; exit 1; }

fail() { # name, players, terrain, extra, expected message
    source "$1" "$2" "$3" "${4:-}"
    if "$tool" "$work" "$work/$1.json" 2> "$work/err"; then
        echo "accepted a bad source: $1"; exit 1
    fi
    grep -q "$5" "$work/err" || { echo "$1: unexpected message: $(cat "$work/err")"; exit 1; }
    [ ! -e "$work/$1.twm" ] || { echo "$1: wrote a map for a bad source"; exit 1; }
}
red='{"colour": "red", "nation": "tower", "control": "any"}'
fail twice "$red, $red" "$land" "" "player red is listed twice"
fail colour '{"colour": "pink", "nation": "tower", "control": "any"}' "$land" "" 'unknown value "pink"'
fail nobody '{"colour": "red", "nation": "tower", "control": "computer"}' "$land" "" "no player may be human"
fail letter "$red" '"gggg", "gqgg", "gggg"' "" "unknown letter 'q'"
fail ragged "$red" '"gggg", "ggg", "gggg"' "" "terrain row 1 has 3 letters"
fail offmap "$red" "$land" ', "ultimate": {"cell": [3, 0]}' "ultimate x must be"
fail water "$red" '"wwgg", "wwgg", "gggg"' ', "ultimate": {"cell": [0, 0]}' "must be land"
echo '{"name": ' > "$work/broken.json"
if "$tool" "$work" "$work/broken.json" 2> "$work/err"; then echo "accepted broken JSON"; exit 1; fi
grep -q "parse" "$work/err" || { echo "unexpected message: $(cat "$work/err")"; exit 1; }
echo "mapcompiler ok"
