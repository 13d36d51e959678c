#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shows the hero scenes of the dialog tool (each page of the hero screen, the meeting screen, the spell book on
# each of its tabs, the casting dialog and the hero dialogs) and keeps a picture of each window in
# <build>/capture/<scene>.png, as hero-skills.png or spell-book-fire.png, for a reviewer to look at; then starts
# a game and opens the hero screen from the adventure map's hero bar, kept as hero-from-map.png, with its hero
# list open (hero-screen-list.png).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/capture.sh"

tools=${TARNWICK_TOOLS:?TARNWICK_TOOLS must point at the build tools folder}
bin=${TARNWICK_BIN:?TARNWICK_BIN must point at the build bin folder}
capture_prepare "$tools"
mapfile -t scenes < <("$tools/dlgshow" --list-heroes)
capture_scenes "$tools/dlgshow" "$out" "${scenes[@]}"

# Game pixels: the hero bar's hero screen button; on the hero screen its portrait (the hero list).
capture_game "$bin/gdemo" "hero-from-map hero-screen-list" $(new_game_steps ford_of_tarn) tap=43,231 wait=600 \
    shot=hero-from-map wait=50 tap=16,230 wait=300 shot=hero-screen-list wait=50 close
