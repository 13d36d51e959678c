#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the widget demo in a virtual X display with a scripted series of taps (a tab, a row, the dialog button
# and twice the nested button) and checks that the third nested dialog shows over the others. The picture
# stays in <build>/capture/widgetdemo.png for a reviewer to look at.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/capture.sh"

tools=${TARNWICK_TOOLS:?TARNWICK_TOOLS must point at the build tools folder}
capture_prepare "$tools"

# The third dialog's frame starts at game pixel (76, 84), window pixel (229, 253), in the demo's orange.
frame_test='[ "$(convert "$work/window.png" -format "%[pixel:p{229,253}]" info:)" = "srgb(255,165,0)" ]'
capture_run "$frame_test" "$tools/wdemo" --tap 100,37 --tap 40,90 --tap 256,63 --tap 70,135 --tap 85,150

cp "$work/window.png" "$out/widgetdemo.png"
if ! eval "$frame_test"; then
    echo "the third dialog does not show"
    exit 1
fi
echo "captured $out/widgetdemo.png"
