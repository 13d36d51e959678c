#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fights battles on the combat screen in a virtual X display as a player would: a new game of "The Ford of
# Tarn", then the human's hero against the computer's hero or castle, begun by cdemo, with the taps that move,
# strike, open the popup and the dialogs and hand the battle to the computer. The pictures stay in
# <build>/capture/ at the window's 3x for a reviewer to look at.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/capture.sh"

bin=${TARNWICK_BIN:?TARNWICK_BIN must point at the build bin folder}
out=$(cd "$bin/.." && pwd)/capture
mkdir -p "$out"
capture_prepare

# Game pixels of the controls the script taps.
new_game=tap=160,107 # the menu's first row
ford_of_tarn=$(scenario_tap ford_of_tarn) # its row in the list, wherever the list sorts it
list_ok=tap=105,201
setup_ok=tap=105,193
attacker_portrait=tap=16,229
info_mode=tap=101,229
auto_combat=tap=214,229
combat_log=tap=245,229
spell_book=tap=190,229
magic_arrow=tap=60,136 # the book's sixth row
cast=tap=128,209
hero_close=tap=217,158
log_ok=tap=160,201
result_ok=tap=160,200

fight() {
    rm -rf "$XDG_DATA_HOME"
    xvfb-run -a -s "-screen 0 1280x1024x24" env -u SDL_VIDEODRIVER "$bin/cdemo" --out "$work" wait=800 $new_game \
        wait=600 $ford_of_tarn wait=400 $list_ok wait=600 $setup_ok wait=1500 "$@" close 2>"$work/stderr.txt" ||
        { echo "cdemo failed"; cat "$work/stderr.txt"; exit 1; }
}

# A shot is taken after the frame that follows it, so a step after a shot waits for that frame.
# The open field: the hero's dialog; the phoenix flies forward, the cavalry aims at the bone dragon from its right
# and strikes; on the next turn of the player the zombies' popup, the log and a magic arrow aimed at the zombies,
# then automatic combat.
fight battle=field wait=1000 $attacker_portrait wait=500 shot=combat-hero wait=100 $hero_close wait=300 \
    tapcell=6,5 wait=3500 downcell=2,10 wait=100 move=98,206 wait=150 shot=combat-attack-cursor wait=50 \
    up=98,206 wait=2900 shot=combat-field wait=100 wait=10000 $info_mode wait=200 downcell=12,2 wait=300 \
    shot=combat-popup wait=50 up=260,70 wait=200 $combat_log wait=500 shot=combat-log wait=100 $log_ok wait=300 \
    $spell_book wait=600 $magic_arrow wait=600 $cast wait=300 downcell=12,2 wait=300 shot=combat-spell-target \
    wait=50 upcell=12,2 wait=4000 $auto_combat wait=6000 shot=combat-auto wait=100
# The siege: the catapult has fired at the walls before the first group acts.
fight battle=siege wait=4000 shot=combat-siege wait=100
# A rout: the result and the artifacts taken from the beaten hero.
fight battle=rout wait=1000 $auto_combat wait=8000 shot=combat-result wait=100 $result_ok wait=500 \
    shot=combat-captured wait=100

for name in combat-hero combat-attack-cursor combat-field combat-popup combat-log combat-spell-target combat-auto \
    combat-siege combat-result combat-captured; do
    if [ ! -s "$work/$name.bmp" ]; then
        echo "no picture of $name"
        exit 1
    fi
    convert "$work/$name.bmp" -filter point -resize 300% "$out/$name.png"
    colours=$(identify -format "%k" "$out/$name.png")
    if [ "$colours" -lt 200 ]; then
        echo "$name.png shows only $colours colours"
        exit 1
    fi
done
echo "captured $out: the field, a strike's aim, the popup, a spell's aim, automatic combat, the hero and log dialogs, a siege, the result and the captured artifacts"
