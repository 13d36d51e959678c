#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The map compiler: a small source builds a map; bad sources fail with a message and write nothing.
set -euo pipefail
tool="$TARNWICK_TOOLS/mapcompiler"
gamedata="$TARNWICK_SOURCE/content/gamedata $TARNWICK_BIN/Data/objects.dat"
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
big='"ggggggg", "ggggggg", "ggggggg", "ggggggg"'
two='{"colour": "red", "nation": "tower", "control": "any"}, {"colour": "cyan", "nation": "random", "control": "computer"}'

source good "$two" "$big" ', "ultimate": {"cell": [5, 0], "radius": 2},
  "decorations": [{"avatar": "pine-forest", "cells": [[0, 0]]}], "paths": [{"kind": "dirt road", "path": [[0, 1], [2, 1]]}],
  "items": [{"kind": "artifact", "artifact": "random", "value": 2, "at": [2, 0]}],
  "monsters": [{"creature": "Wolf", "count": 0, "at": [5, 2], "disposition": "hostile"}],
  "events": [{"at": [3, 2], "players": ["red"], "message": "Hello", "rewards": [{"type": "experience", "amount": 100}]}],
  "timed events": [{"day": 2, "every": 7, "resources": {"gold": 500}}],
  "visitables": [{"template": "stables", "at": [2, 1]}], "ownables": [{"template": "sawmill", "at": [4, 1], "owner": "cyan"}],
  "heroes": [{"hero": "Aldric", "owner": "red", "at": [0, 2]}, {"hero": "Ozric", "owner": "cyan", "at": [1, 2]}]'
"$tool" $gamedata "$work" "$work/good.json"
[ "$(head -c 4 "$work/good.twm")" = GMAP ] || { echo "no map magic"; exit 1; }
# The game's loader reads it back, as the dump tool shows.
TARNWICK_GAMEDATA="$TARNWICK_BIN/Data/objects.dat" "$TARNWICK_TOOLS/gamedump" "$work/good.twm" > "$work/dump"
for line in 'hero 0 "Aldric" at \[0, 2\]' 'Artifact at \[2, 0\]' 'Wolves at \[5, 2\]' 'timed events: 1' 'map events: 1'; do
    grep -q "$line" "$work/dump" || { echo "the compiled map lacks: $line"; cat "$work/dump"; exit 1; }
done

# Castles: the nation's defaults, a list of buildings, a starting hero and a random nation from the owner.
wide='"ggggggggggggg", "ggggggggggggg", "ggggggggggggg", "ggggggggggggg"'
source castles "$two" "$wide" ', "castles": [
  {"template": "castle-citadel-1-0", "at": [1, 1], "owner": "red", "name": "Plain"},
  {"template": "castle-citadel-2-0", "at": [4, 1], "owner": "red", "name": "Listed", "buildings": ["Tavern", "Peasants\u0027 Hut", "Mage Guild 1"]},
  {"template": "castle-random-1-0", "at": [7, 1], "owner": "cyan", "name": "Drawn", "owners nation": true, "starting hero": true},
  {"template": "castle-tower-1-0", "at": [10, 1], "name": "Bare", "buildings": []}]'
"$tool" $gamedata "$work" "$work/castles.json"
TARNWICK_GAMEDATA="$TARNWICK_BIN/Data/objects.dat" "$TARNWICK_TOOLS/gamedump" "$work/castles.twm" > "$work/dump"
cyan=$(grep '^player cyan' "$work/dump" | sed 's/.*nation \([0-9]\).*/\1/')
nation=$(grep "^0$((661 + cyan))	" "$TARNWICK_SOURCE/content/texts/texts.txt" | cut -f2)
for line in 'castle "Plain" at \[1, 1\], Citadel, built Peasants. Hut; Tavern;$' \
    'castle "Listed" at \[4, 1\], Citadel, built Peasants. Hut; Mage Guild 1; Tavern;$' \
    "castle \"Drawn\" at \\[7, 1\\], $nation, built" '"Bare" at \[10, 1\], Tower, built$' '^  hero [0-9]* .* at \[7, 1\]'; do
    grep -q "$line" "$work/dump" || { echo "the castles map lacks: $line"; cat "$work/dump"; exit 1; }
done

# Players only a human may play start as humans (a hot-seat map), the others beside them as computers; without
# such a player the game decides when it reads the map.
controls() { # players, the expected start of each player's controller in order, the second player's colour
    source controls "$1" "$land" ', "heroes": [{"hero": "Aldric", "owner": "red", "at": [0, 0]},
      {"hero": "Ozric", "owner": "'"$3"'", "at": [2, 1]}]'
    "$tool" $gamedata "$work" "$work/controls.json"
    TARNWICK_GAMEDATA="$TARNWICK_BIN/Data/objects.dat" "$TARNWICK_TOOLS/gamedump" "$work/controls.twm" |
        sed -n 's/^setup [a-z]*: nation [0-9], //p' | cut -d, -f1,2 | tr '\n' ';' > "$work/dump"
    [ "$(cat "$work/dump")" = "$2" ] || { echo "controllers of $1: $(cat "$work/dump"), not $2"; exit 1; }
}
red_human='{"colour": "red", "nation": "tower", "control": "human"}'
red_any='{"colour": "red", "nation": "tower", "control": "any"}'
blue_human='{"colour": "blue", "nation": "dungeon", "control": "human"}'
controls "$red_human, $blue_human" 'human only, human;human only, human;' blue
controls "$red_any, $blue_human" 'human or computer, computer;human only, human;' blue
controls "$two" 'human or computer, human;computer only, computer;' cyan

fail() { # name, players, terrain, extra, expected message
    source "$1" "$2" "$3" "${4:-}"
    if "$tool" $gamedata "$work" "$work/$1.json" 2> "$work/err"; then
        echo "accepted a bad source: $1"; exit 1
    fi
    grep -q "$5" "$work/err" || { echo "$1: unexpected message: $(cat "$work/err")"; exit 1; }
    # Under the sanitizers a refused source must not leak what was built of it.
    ! grep -q "Sanitizer" "$work/err" || { echo "$1: $(cat "$work/err")"; exit 1; }
    [ ! -e "$work/$1.twm" ] || { echo "$1: wrote a map for a bad source"; exit 1; }
}
red='{"colour": "red", "nation": "tower", "control": "any"}'
fail twice "$red, $red" "$land" "" "player red is listed twice"
fail colour '{"colour": "pink", "nation": "tower", "control": "any"}' "$land" "" 'unknown value "pink"'
fail nobody '{"colour": "red", "nation": "tower", "control": "computer"}' "$land" "" "no player may be human"
fail letter "$red" '"gggg", "gqgg", "gggg"' "" "unknown letter 'q'"
fail ragged "$red" '"gggg", "ggg", "gggg"' "" "terrain row 1 has 3 letters"
fail offmap "$red" "$land" ', "ultimate": {"cell": [3, 0]}' "cell\" x must be an integer from 0 to 2"
fail water "$red" '"wwgg", "wwgg", "gggg"' ', "ultimate": {"cell": [0, 0]}' "must be free land"
fail shared "$red" "$land" ', "items": [{"kind": "chest", "value": 500, "at": [1, 1]}],
  "monsters": [{"creature": "Peasant", "count": 5, "at": [1, 1]}]' "shares its cell"
fail creature "$red" "$land" ', "monsters": [{"creature": "Dragonfly", "count": 5, "at": [1, 1]}]' 'unknown creature "Dragonfly"'
fail afloat "$red" '"wwgg", "wwgg", "gggg"' ', "items": [{"kind": "lamp", "count": 1, "at": [0, 0]}]' "where no hero can go"
fail island "$red" '"ggwgg", "ggwgg", "wwwww", "ggggg"' ', "items": [{"kind": "lamp", "count": 1, "at": [0, 0]},
  {"kind": "lamp", "count": 1, "at": [3, 0]}]' "cannot be reached"
fail avatar "$red" "$land" ', "decorations": [{"avatar": "palm", "cells": [[0, 0]]}]' 'unknown avatar "palm"'
fail road "$red" "$land" ', "paths": [{"kind": "dirt road", "path": [[0, 0], [2, 1]]}]' "runs must be straight"
fail repeat "$red" "$land" ', "timed events": [{"day": 2, "every": 9, "resources": {"gold": 5}}]' "must be 0 (once)"
fail onepair "$red" "$big" ', "visitables": [{"template": "gate-two-way-0", "at": [2, 1]}]' "gate pair 0 has 1 gates"
fail covered "$red" "$big" ', "visitables": [{"template": "ruins", "at": [2, 1]}], "items": [{"kind": "lamp", "count": 1, "at": [1, 0]}]' "where no hero can go"
fail shore "$red" '"wwwgggg", "wwwgggg", "ggggggg", "ggggggg"' ', "ownables": [{"template": "gold-mine", "at": [2, 1]}]' "needs free land at \[2, 1\]"
fail backdoor "$red" '"ggggggg", "ggggggg", "gggggww", "gggwwww"' ', "visitables": [{"template": "stables", "at": [3, 1]}], "items": [{"kind": "lamp", "count": 1, "at": [0, 0]}]' "the entrance at \[3, 1\] cannot be reached"
fail typo "$red" "$land" ', "monster": []' 'top-level key: unknown value "monster"'
fail template "$red" "$big" ', "visitables": [{"template": "castle", "at": [2, 1]}]' 'unknown template "castle"'
fail empty "$two" "$big" ', "heroes": [{"hero": "Aldric", "owner": "red", "at": [2, 1]}]' \
    "player cyan starts with neither a castle nor a hero, so nobody could win the map"
fail stranger "$red" "$big" ', "heroes": [{"hero": "Aldric", "owner": "blue", "at": [2, 1]}]' "player blue is not in the map"
# A fault names the list entry it is in; the objects made before it are freed.
fail noat "$red" "$land" ', "items": [{"kind": "lamp", "count": 1}]' '"items" entry 0: missing "at"'
fail eventreward "$red" "$land" ', "events": [{"at": [1, 1], "message": "Hi"}, {"at": [2, 1], "rewards": [{"type": "gold"}]}]' \
    '"events" entry 1: "rewards" entry 0: reward type: unknown value "gold"'
fail monstermessage "$red" "$land" ', "monsters": [{"creature": "Peasant", "count": 5, "at": [1, 1], "message": 5}]' \
    '"monsters" entry 0: "message" must be a string'
fail monstergrows "$red" "$land" ', "monsters": [{"creature": "Peasant", "count": 5, "at": [1, 1], "grows": "yes"}]' \
    '"grows" must be true or false'
fail herofacing "$red" "$land" ', "heroes": [{"hero": "Aldric", "owner": "red", "at": [1, 1], "facing": 9}]' \
    '"heroes" entry 0: "facing" must be an integer from 0 to 7'
fail notalist "$red" "$land" ', "items": {"kind": "lamp"}' '"items" must be a list'
fail eventplayers "$red" "$land" ', "events": [{"at": [1, 1], "players": [1]}]' '"players" must list player colours'
# A folder where a file is expected is named, for the source and for the game data sources.
mkdir "$work/folder.json"
if "$tool" $gamedata "$work" "$work/folder.json" 2> "$work/err"; then echo "accepted a folder as a source"; exit 1; fi
grep -q "folder.json is a folder, not a file" "$work/err" || { echo "unexpected message: $(cat "$work/err")"; exit 1; }
mkdir -p "$work/gamedata"
cp -r "$TARNWICK_SOURCE"/content/gamedata/*.json "$work/gamedata/"
rm "$work/gamedata/paths.json"
mkdir "$work/gamedata/paths.json"
if "$tool" "$work/gamedata" "$TARNWICK_BIN/Data/objects.dat" "$work" "$work/good.json" 2> "$work/err"; then
    echo "accepted a folder as a game data source"; exit 1
fi
grep -q "paths.json is a folder, not a file" "$work/err" || { echo "unexpected message: $(cat "$work/err")"; exit 1; }
fail nohut "$red" "$big" ', "castles": [{"template": "castle-citadel-1-0", "at": [2, 1], "owner": "red", "buildings": ["Cathedral"]}]' "the castle has no building \"Cathedral\""
fail prereq "$red" "$big" ', "castles": [{"template": "castle-citadel-2-0", "at": [2, 1], "owner": "red", "buildings": ["Archers\u0027 Tower"]}]' "Archers' Tower needs"
fail lonely "$red" "$big" ', "castles": [{"template": "castle-citadel-1-0", "at": [2, 1], "starting hero": true}]' "a starting hero needs an owner"
fail notrandom "$red" "$big" ', "castles": [{"template": "castle-citadel-1-0", "at": [2, 1], "owner": "red", "owners nation": true}]' "only an owned castle of random nation"
fail randomlist "$red" "$big" ', "castles": [{"template": "castle-random-1-0", "at": [2, 1], "owner": "red", "buildings": ["Tavern"]}]' "empty for a castle of random nation"
echo '{"name": ' > "$work/broken.json"
if "$tool" $gamedata "$work" "$work/broken.json" 2> "$work/err"; then echo "accepted broken JSON"; exit 1; fi
grep -q "parse" "$work/err" || { echo "unexpected message: $(cat "$work/err")"; exit 1; }
# An output folder that cannot be written fails the build and leaves nothing behind.
if "$tool" $gamedata "$work/missing" "$work/good.json" 2> "$work/err"; then echo "wrote into a missing folder"; exit 1; fi
grep -q "cannot write" "$work/err" || { echo "unexpected message: $(cat "$work/err")"; exit 1; }
[ ! -e "$work/missing" ] || { echo "left a file for the missing folder"; exit 1; }
echo "mapcompiler ok"
