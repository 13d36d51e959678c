#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shows the castle screen's scenes of the dialog tool (every page of one castle, the construction page of every
# nation, the recruit dialog) and keeps a picture of each in <build>/capture/<scene>.png, as castle-recruit.png
# or castle-construct-necropolis.png, for a reviewer to look at; then starts a game and opens the castle screen
# from the adventure map's castle bar, kept as castle-from-map.png, with its castle list and game menu open
# (castle-screen-list.png, castle-screen-menu.png).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/capture.sh"

tools=${TARNWICK_TOOLS:?TARNWICK_TOOLS must point at the build tools folder}
bin=${TARNWICK_BIN:?TARNWICK_BIN must point at the build bin folder}
capture_prepare "$tools"
mapfile -t scenes < <("$tools/dlgshow" --list-screens)
capture_scenes "$tools/dlgshow" "$out" "${scenes[@]}"

# Game pixels: the castle bar's castle screen button; on the castle screen its castle button (the castle list),
# a tap beside the list that closes it, and the game menu button.
capture_game "$bin/gdemo" "castle-from-map castle-screen-list castle-screen-menu" $(new_game_steps ford_of_tarn) \
    tap=210,230 wait=600 shot=castle-from-map wait=50 tap=16,230 wait=300 shot=castle-screen-list wait=50 \
    tap=250,120 wait=300 tap=311,7 wait=300 shot=castle-screen-menu wait=50 close
colours=$(identify -format "%k" "$out/castle-from-map.png")
[ "$colours" -ge 200 ] || { echo "castle-from-map.png shows only $colours colours"; exit 1; }
# The castle screen's title bar is black between its previous button and its name strip (game column 32).
gap=$(convert "$out/castle-from-map.png" -crop 3x54+96+51 -format "%[fx:maxima.r+maxima.g+maxima.b]" info:)
[ "$gap" = 0 ] || { echo "castle-from-map.png does not show the castle screen"; exit 1; }
