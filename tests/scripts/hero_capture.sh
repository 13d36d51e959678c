#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shows the hero scenes of the dialog tool (each page of the hero screen, the meeting screen, the spell book on
# each of its tabs, the casting dialog and the hero dialogs) and keeps a picture of each window in
# <build>/capture/<scene>.png, as hero-skills.png or spell-book-fire.png, for a reviewer to look at; then starts
# a game and opens the hero screen from the adventure map's hero bar, kept as hero-from-map.png, with its hero
# list open (hero-list.png).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/capture.sh"

tools=${TARNWICK_TOOLS:?TARNWICK_TOOLS must point at the build tools folder}
bin=${TARNWICK_BIN:?TARNWICK_BIN must point at the build bin folder}
out=$(cd "$tools/.." && pwd)/capture
mkdir -p "$out"
capture_prepare
mapfile -t scenes < <("$tools/dlgshow" --list-heroes)
capture_scenes "$tools/dlgshow" "$out" "${scenes[@]}"

# Game pixels: the menu's New Game, the scenario list's second row and Ok, the setup's Ok, the hero bar's hero
# screen button; on the hero screen its portrait (the hero list).
xvfb-run -a -s "-screen 0 1280x1024x24" env -u SDL_VIDEODRIVER "$bin/gdemo" --out "$work" wait=800 tap=160,107 \
    wait=600 tap=100,86 wait=400 tap=105,201 wait=600 tap=105,193 wait=1500 tap=43,231 wait=600 \
    shot=hero-from-map wait=50 tap=16,230 wait=300 shot=hero-list wait=50 close 2>"$work/stderr.txt" ||
    { echo "gdemo failed"; cat "$work/stderr.txt"; exit 1; }
for name in hero-from-map hero-list; do
    [ -s "$work/$name.bmp" ] || { echo "no picture $name of the hero screen opened from the map"; exit 1; }
    convert "$work/$name.bmp" -filter point -resize 300% "$out/$name.png"
done
