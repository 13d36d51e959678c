#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the widget demo in a virtual X display with a scripted series of taps (a tab, a row, the dialog button
# and twice the nested button) and checks that the third nested dialog shows over the others. The picture
# stays in <build>/capture/widgetdemo.png for a reviewer to look at.
set -euo pipefail

tools=${TARNWICK_TOOLS:?TARNWICK_TOOLS must point at the build tools folder}
out=$(cd "$tools/.." && pwd)/capture
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export XDG_DATA_HOME="$work/home"
export SDL_AUDIODRIVER=dummy
# The system's X and D-Bus libraries keep memory until exit with stacks the sanitizer cannot walk.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The 960 x 720 window opens centred on the 1280 x 1024 screen, at (160, 152). The third dialog's frame
# starts at game pixel (76, 84), window pixel (229, 253), in the demo's orange.
xvfb-run -a -s "-screen 0 1280x1024x24" env -u SDL_VIDEODRIVER bash -c '
    "$1/wdemo" --tap 100,37 --tap 40,90 --tap 256,63 --tap 70,135 --tap 85,150 2>"$2/stderr.txt" &
    demo=$!
    for _ in $(seq 60); do
        sleep 0.25
        kill -0 "$demo" 2>/dev/null || break
        import -window root "$2/screen.png" 2>/dev/null || continue
        convert "$2/screen.png" -crop 960x720+160+152 +repage "$2/window.png"
        [ "$(convert "$2/window.png" -format "%[pixel:p{229,253}]" info:)" = "srgb(255,165,0)" ] && break
    done
    kill -TERM "$demo" 2>/dev/null || true
    wait "$demo"
' capture "$tools" "$work" || { echo "the demo did not end cleanly"; cat "$work/stderr.txt"; exit 1; }

cp "$work/window.png" "$out/widgetdemo.png"
frame=$(convert "$out/widgetdemo.png" -format "%[pixel:p{229,253}]" info:)
if [ "$frame" != "srgb(255,165,0)" ]; then
    echo "the third dialog does not show (frame pixel $frame)"
    exit 1
fi
echo "captured $out/widgetdemo.png"
