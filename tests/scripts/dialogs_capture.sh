#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shows every dialog scene of the dialog tool (each control panel and dialog of the game's kit in a typical
# state) and keeps a picture of each window in <build>/capture/<scene>.png for a reviewer to look at.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/capture.sh"

tools=${TARNWICK_TOOLS:?TARNWICK_TOOLS must point at the build tools folder}
capture_prepare "$tools"
mapfile -t scenes < <("$tools/dlgshow" --list)
capture_scenes "$tools/dlgshow" "$out" "${scenes[@]}"
