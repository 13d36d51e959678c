#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the game in a virtual X display as a new player would: the main menu, the scenario list and the setup,
# every scenario's adventure map at its start, the survey, a hero walking its route and the edge of the fog. The
# pictures stay in <build>/capture/ at the window's 3x for a reviewer to look at.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/capture.sh"

bin=${TARNWICK_BIN:?TARNWICK_BIN must point at the build bin folder}
capture_prepare "$bin"

# Game pixels of the controls the script taps.
new_game=tap=160,107      # the menu's first row
list_ok=tap=105,201
setup_ok=tap=105,193
hot_seat_ok=tap=160,158   # the Ok of the screen that hands a hot-seat game to its first player

dump() { TARNWICK_GAMEDATA="$bin/Data/objects.dat" "$TARNWICK_TOOLS/gamedump" "$1"; }

ford=$(scenario_tap ford_of_tarn)
# A shot is taken after the frame that follows it, so a step after a shot waits for that frame.
shots="main-menu scenario-list new-game-setup adventure-ford_of_tarn adventure-survey adventure-route adventure-fog"
capture_game "$bin/gdemo" "$shots" wait=800 shot=main-menu wait=50 $new_game wait=600 "$ford" wait=400 \
    shot=scenario-list wait=50 $list_ok wait=600 shot=new-game-setup wait=50 $setup_ok wait=1500 \
    shot=adventure-ford_of_tarn wait=50 hold=6 wait=300 shot=adventure-survey wait=50 release=6 wait=100 \
    tap=40,190 wait=500 tap=40,190 wait=450 shot=adventure-route wait=3000 \
    hold=4 wait=520 release=4 wait=300 shot=adventure-fog wait=100 close

# Every other scenario at its start, as its first player sees it.
for map in "$bin"/Maps/*.twm; do
    stem=$(basename "$map" .twm)
    [ "$stem" != ford_of_tarn ] || continue
    rm -rf "$XDG_DATA_HOME"
    humans=$(dump "$map" | grep -c '^setup [a-z]*: nation [0-9], [a-z ]*, human, ' || true)
    read -r -a steps <<<"$(new_game_steps "$stem")"
    [ "$humans" -lt 2 ] || steps+=($hot_seat_ok wait=600)
    capture_game "$bin/gdemo" "adventure-$stem" "${steps[@]}" shot="adventure-$stem" wait=100 close
    shots="$shots adventure-$stem"
done

for name in $shots; do
    bright=$(convert "$out/$name.png" -format "%[fx:maxima.r+maxima.g+maxima.b]" info:)
    if [ "$bright" = 0 ]; then
        echo "$name shows nothing"
        exit 1
    fi
done
echo "captured $out: main menu, scenario list, setup, every scenario's start, the survey, a walk and the fog"
