#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the reviewers' picture of the three fonts and a wrapped, marked-up paragraph: <build>/font-preview.png.
set -euo pipefail
out="$TARNWICK_BIN/../font-preview.png"
rm -f "$out"
"$TARNWICK_TOOLS/fntpreview" "$TARNWICK_BIN/Data/" "$out"
test -s "$out"
