#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the game in a virtual X display, captures its window and checks that it shows the 320 x 240 screen
# at 3x with nearest filtering. The capture stays in <build>/capture/window.png for a reviewer to look at.
set -euo pipefail

bin=${TARNWICK_BIN:?TARNWICK_BIN must point at the build bin folder}
out=$(cd "$bin/.." && pwd)/capture
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A home of its own: the run neither sees nor changes the user's settings.
export XDG_DATA_HOME="$work/home"
export SDL_AUDIODRIVER=dummy
# Under X11 the system's D-Bus and X libraries keep memory until exit, with stacks the sanitizer cannot
# walk; leaks of our own are caught by the headless start-up test, which runs the same program.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The window opens centred on the 1280 x 1024 screen, at (160, 152), 960 x 720 in size.
xvfb-run -a -s "-screen 0 1280x1024x24" env -u SDL_VIDEODRIVER bash -c '
    "$1/tarnwick" 2>"$2/stderr.txt" &
    game=$!
    for _ in $(seq 50); do
        sleep 0.2
        kill -0 "$game" 2>/dev/null || break
        import -window root "$2/screen.png" 2>/dev/null || continue
        # Wait until something other than black shows where the window is.
        [ "$(convert "$2/screen.png" -crop 960x720+160+152 +repage -format "%[fx:maxima.r+maxima.g+maxima.b]" info:)" != 0 ] && break
    done
    kill -TERM "$game" 2>/dev/null || true
    wait "$game"
' capture "$bin" "$work" || { echo "the game did not end cleanly"; cat "$work/stderr.txt"; exit 1; }

convert "$work/screen.png" -crop 960x720+160+152 +repage "$out/window.png"
# The same picture taken down to 320 x 240 and back up by pixel repetition must be identical: every game
# pixel is a 3 x 3 block.
convert "$out/window.png" -sample 320x240 -sample 960x720 "$work/blocks.png"
differing=$(compare -metric AE "$out/window.png" "$work/blocks.png" null: 2>&1 || true)
if [ "$differing" != 0 ]; then
    echo "the window is not the screen at 3x: $differing pixels differ"
    exit 1
fi
bright=$(convert "$out/window.png" -format "%[fx:maxima.r+maxima.g+maxima.b]" info:)
if [ "$bright" = 0 ]; then
    echo "the window shows nothing"
    exit 1
fi
echo "captured $out/window.png"
