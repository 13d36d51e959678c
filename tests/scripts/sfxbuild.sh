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
    [ ! -e "$work/bad.sfx" ] || { echo "wrote a file for a bad manifest"; exit 1; }
}
fail '{"sounds": [{"id": 0, "layers": [{"file": "sounds/button.wav"}]}, {"id": 0, "layers": []}]}' "bad id 0"
fail '{"sounds": [{"id": 2, "layers": [{"file": "sounds/button.wav"}]}]}' "bad id 2"
fail '{"sounds": [{"id": 0, "layers": [{"file": "sounds/missing.wav"}]}]}' "sound 0: cannot read WAV"
fail '{"sounds": [{"id": 0, "layers": [{"file": "sounds/button.wav"}], "start": 9}]}' "sound 0: sound is empty"
fail '{"sounds": [{"id": 0, "layers": [{"file": "sounds/button.wav", "offset": -1}]}]}' "sound 0: a layer needs"
fail '{"sounds": [{"id": 0, "layers": [{"file": "sounds/button.wav", "speed": 0}]}]}' "sound 0: a layer needs"
fail '{"sounds": [' "parse"
# A file it cannot write fails the build.
if "$tool" "$work/good.json" "$sources" "$work/missing/game.sfx" 2> "$work/err"; then
    echo "reported success for a file it could not write"; exit 1
fi
grep -q "cannot write" "$work/err" || { echo "unexpected message: $(cat "$work/err")"; exit 1; }
echo "sfxbuild ok"
