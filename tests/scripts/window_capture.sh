#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the game in a virtual X display, captures its window and checks that it shows the 320 x 240 screen
# at 3x with nearest filtering. The capture stays in <build>/capture/window.png for a reviewer to look at.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/capture.sh"

bin=${TARNWICK_BIN:?TARNWICK_BIN must point at the build bin folder}
capture_prepare "$bin"

# Ready once something other than black shows in the window.
capture_run '[ "$(convert "$work/window.png" -format "%[fx:maxima.r+maxima.g+maxima.b]" info:)" != 0 ]' \
    "$bin/tarnwick"

cp "$work/window.png" "$out/window.png"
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
