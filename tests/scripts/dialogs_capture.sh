#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shows every scene of the dialog tool (each control panel and dialog of the game's kit in a typical state)
# in one virtual X display, one after another, and keeps a picture of each window in
# <build>/capture/<scene>.png for a reviewer to look at. Fails when a scene does not show, does not end
# cleanly on the window's close, or shows a picture with hardly any colours.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/capture.sh"

tools=${TARNWICK_TOOLS:?TARNWICK_TOOLS must point at the build tools folder}
out=$(cd "$tools/.." && pwd)/capture
mkdir -p "$out"
capture_prepare
mapfile -t scenes < <("$tools/dlgshow" --list)
[ "${#scenes[@]}" -gt 0 ]

# The window (960 x 720) opens centred on the 1280 x 1024 screen, as in support/capture.sh.
xvfb-run -a -s "-screen 0 1280x1024x24" env -u SDL_VIDEODRIVER bash -c '
    set -u
    tools=$1 out=$2 work=$3
    shift 3
    for scene in "$@"; do
        rm -f "$work/ready"
        "$tools/dlgshow" "$scene" --ready "$work/ready" 2>"$work/stderr.txt" &
        program=$!
        for _ in $(seq 200); do
            [ -e "$work/ready" ] && break
            kill -0 "$program" 2>/dev/null || break
            sleep 0.05
        done
        if [ ! -e "$work/ready" ]; then
            echo "$scene did not show"
            cat "$work/stderr.txt"
            kill -TERM "$program" 2>/dev/null || true
            exit 1
        fi
        import -window root "$work/screen.png"
        convert "$work/screen.png" -crop 960x720+160+152 +repage "$out/$scene.png"
        kill -TERM "$program"
        if ! wait "$program"; then
            echo "$scene did not end cleanly"
            cat "$work/stderr.txt"
            exit 1
        fi
    done
' capture "$tools" "$out" "$work" "${scenes[@]}"

for scene in "${scenes[@]}"; do
    colours=$(identify -format "%k" "$out/$scene.png")
    if [ "$colours" -lt 200 ]; then
        echo "$scene.png shows only $colours colours"
        exit 1
    fi
done
echo "captured ${#scenes[@]} pictures in $out"
