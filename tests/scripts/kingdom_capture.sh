#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the game in a virtual X display through its menus as a player would: the hall of fame of the main menu,
# on the adventure map the information popup of a held cell, the hero and castle lists, the game menu with the
# kingdom overview, the puzzle map (its picture comes from the dialog tool, on a puzzle half solved), the settings
# and the key map, the system menu, saving into two slots, the
# overview map, and back in the main menu the saved games to load. The pictures stay in <build>/capture/ at the
# window's 3x for a reviewer to look at.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/capture.sh"

bin=${TARNWICK_BIN:?TARNWICK_BIN must point at the build bin folder}
capture_prepare "$bin"

# A u32 as four little-endian bytes, and an entry of the score file: the name's UTF-16 units, date, days, score.
u32() { printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"; }
entry() {
    u32 "${#1}"
    printf '%s' "$1" | iconv -f utf-8 -t utf-16le
    u32 "$2"
    u32 "$3"
    u32 "$4"
}
# Minutes since 1 January 1601, a few days back.
now=$((($(date +%s) + 11644473600) / 60))
mkdir -p "$XDG_DATA_HOME/tarnwick"
{
    u32 4
    entry "Crossroads of Four Banners" $((now - 9000)) 84 9120
    entry "The Ford of Tarn" $((now - 4000)) 41 7450
    entry "The Ford of Tarn" $((now - 30000)) 63 5210
    entry "Crossroads of Four Banners" $((now - 60000)) 132 2980
} >"$XDG_DATA_HOME/tarnwick/Tarnwick.hsc"

# Game pixels of the controls the script taps.
menu_new=tap=160,107 menu_load=tap=160,129 menu_fame=tap=160,151 menu_quit=tap=160,195
ford=$(scenario_tap ford_of_tarn) list_ok=tap=105,201 setup_ok=tap=105,193
fame_ok=tap=160,208
game_menu=tap=311,7 row_kingdom=tap=250,25 row_puzzle=tap=250,43 row_settings=tap=250,61 row_system=tap=250,79
kingdom_ok=tap=160,186 puzzle_ok=tap=160,203 settings_ok=tap=123,206 key_map=tap=183,206 key_map_ok=tap=160,181
system_save=tap=160,65 system_exit=tap=160,115
slot1=tap=100,64 slot2=tap=100,79 slot_pick=tap=125,196 slot_cancel=tap=195,196 yes=tap=135,140
hero_list=tap=16,229 castle_list=tap=180,229 anywhere=tap=160,120
overview=tap=283,229 zoom_in=tap=10,230 overview_back=tap=305,229

# A shot is taken after the frame that follows it, so a step after a shot waits for that frame.
shots="hall-of-fame hold-popup hero-list castle-list game-menu kingdom-overview settings key-map system-menu
    save-dialog overview-map load-dialog"
capture_game "$bin/gdemo" "$shots" \
    wait=800 $menu_fame wait=500 shot=hall-of-fame wait=50 $fame_ok wait=300 \
    $menu_new wait=600 $ford wait=400 $list_ok wait=600 $setup_ok wait=1500 \
    hold=0 down=300,112 wait=600 shot=hold-popup wait=50 up=300,112 release=0 wait=300 \
    $hero_list wait=300 shot=hero-list wait=50 $anywhere wait=300 \
    $castle_list wait=300 shot=castle-list wait=50 $anywhere wait=300 \
    $game_menu wait=300 shot=game-menu wait=50 $row_kingdom wait=500 shot=kingdom-overview wait=50 $kingdom_ok \
    wait=300 $game_menu wait=300 $row_puzzle wait=500 $puzzle_ok wait=300 \
    $game_menu wait=300 $row_settings wait=500 shot=settings wait=50 $key_map wait=500 shot=key-map wait=50 \
    $key_map_ok wait=300 $settings_ok wait=300 \
    $game_menu wait=300 $row_system wait=500 shot=system-menu wait=50 $system_save wait=500 $slot1 wait=300 \
    $slot_pick wait=600 \
    $game_menu wait=300 $row_system wait=500 $system_save wait=500 $slot1 wait=300 shot=save-dialog wait=50 \
    $slot2 wait=300 $slot_pick wait=600 \
    $overview wait=500 $zoom_in wait=300 shot=overview-map wait=50 $overview_back wait=500 \
    $game_menu wait=300 $row_system wait=500 $system_exit wait=500 $yes wait=1200 \
    $menu_load wait=500 $slot1 wait=300 shot=load-dialog wait=50 $slot_cancel wait=300 $menu_quit wait=300

for name in $shots; do
    colours=$(identify -format "%k" "$out/$name.png")
    # The overview map is blocks of a few flat colours.
    if [ "$colours" -lt 16 ]; then
        echo "$name.png shows only $colours colours"
        exit 1
    fi
done
# Both saves were written where the load dialog found them.
for slot in save01.tws save02.tws; do
    [ -s "$XDG_DATA_HOME/tarnwick/Save/$slot" ] || { echo "no $slot was saved"; exit 1; }
done
echo "captured $out: the hall of fame, a held cell, the lists, the game menu and its dialogs, saving, the overview and loading"
