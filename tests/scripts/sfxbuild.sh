#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sound builder: a small manifest builds a sound file; bad manifests fail with a message and write nothing.
set -euo pipefail
tool="$TARNWICK_TOOLS/sfxbuild"
sources=/usr/share/games/wesnoth/1.16
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/good.json" <<'JSON'
{"sounds": [
  {"id": 1, "layers": [{"file": "sounds/button.wav"}]},
  {"id": 0, "layers": [{"file": "data/core/sounds/gold.ogg", "speed": 1.2}], "length": 0.5, "loop_crossfade": 0.1}
]}
JSON
"$tool" "$work/good.json" "$sources" "$work/good.sfx"
count=$(od -An -tu4 -N4 "$work/good.sfx" | tr -d ' ')
[ "$count" = 2 ] || { echo "expected 2 sounds, got $count"; exit 1; }
# Sound 0 is 0.5 s long: 11025 samples.
samples=$(od -An -tu4 -j4 -N4 "$work/good.sfx" | tr -d ' ')
[ "$samples" = 11025 ] || { echo "expected 11025 samples, got $samples"; exit 1; }

fail() { # manifest text, expected message
    echo "$1" > "$work/bad.json"
    if "$tool" "$work/bad.json" "$sources" "$work/bad.sfx" 2> "$work/err"; then
        echo "accepted a bad manifest: $1"; exit 1
    fi
    grep -q "$2" "$work/err" || { echo "unexpected message: $(cat "$work/err")"; exit 1; }
    ! grep -q "Sanitizer" "$work/err" || { echo "$1: $(cat "$work/err")"; exit 1; }
    [ ! -e "$work/bad.sfx" ] || { echo "wrote a file for a bad manifest"; exit 1; }
}
# Each message names the manifest, the sound (or its place in the list) and the field.
button='{"file": "sounds/button.wav"}'
fail "{\"sounds\": [{\"id\": 0, \"layers\": [$button]}, {\"id\": 0, \"layers\": []}]}" \
    "bad.json: entry 1: the id 0 is given twice"
fail "{\"sounds\": [{\"id\": 2, \"layers\": [$button]}]}" 'bad.json: entry 0: "id" is 2, outside 0 to 0'
fail '{"sounds": [{"layers": []}]}' 'bad.json: entry 0: "id" is missing'
fail '{"sounds": [[0]]}' 'bad.json: entry 0: expected an object with "id"'
fail '{"sounds": {"id": 0}}' 'bad.json: the file: "sounds" must be a list'
fail '{"sounds": [{"id": 0, "layers": [{"file": "sounds/missing.wav"}]}]}' "bad.json: sound 0: cannot read WAV"
fail "{\"sounds\": [{\"id\": 0, \"layers\": [$button], \"start\": 9}]}" "bad.json: sound 0: sound is empty"
fail '{"sounds": [{"id": 0, "layers": [{"file": "sounds/button.wav", "offset": -1}]}]}' \
    'sound 0: layer 0: "offset" is -1, outside 0 to 600'
fail '{"sounds": [{"id": 0, "layers": [{"file": "sounds/button.wav", "speed": 0}]}]}' \
    'sound 0: layer 0: "speed" is 0, outside 0.1 to 10'
fail '{"sounds": [{"id": 0, "layers": [{"file": "sounds/button.wav", "gain": "loud"}]}]}' \
    'sound 0: layer 0: "gain" must be a number'
fail '{"sounds": [{"id": 0, "layers": [{"file": 3}]}]}' 'sound 0: layer 0: "file" must be a string'
fail '{"sounds": [{"id": 0, "layers": 5}]}' 'sound 0: "layers" must be a list'
fail "{\"sounds\": [{\"id\": 0, \"layers\": [$button], \"length\": 1e9}]}" 'sound 0: "length" is 1e+09, outside 0 to 600'
fail '{"sounds": [' "bad.json is not valid JSON: parse error at line 2"
# A folder where the manifest should be.
mkdir "$work/folder.json"
if "$tool" "$work/folder.json" "$sources" "$work/bad.sfx" 2> "$work/err"; then echo "accepted a folder"; exit 1; fi
grep -q "folder.json is a folder, not a file" "$work/err" || { echo "unexpected message: $(cat "$work/err")"; exit 1; }
# A file it cannot write fails the build.
if "$tool" "$work/good.json" "$sources" "$work/missing/game.sfx" 2> "$work/err"; then
    echo "reported success for a file it could not write"; exit 1
fi
grep -q "cannot write" "$work/err" || { echo "unexpected message: $(cat "$work/err")"; exit 1; }
echo "sfxbuild ok"
