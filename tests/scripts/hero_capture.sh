#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shows the hero scenes of the dialog tool (each page of the hero screen, the meeting screen, the spell book on
# each of its tabs, the casting dialog and the hero dialogs) and keeps a picture of each window in
# <build>/capture/<scene>.png, as hero-skills.png or spell-book-fire.png, for a reviewer to look at.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/capture.sh"

tools=${TARNWICK_TOOLS:?TARNWICK_TOOLS must point at the build tools folder}
out=$(cd "$tools/.." && pwd)/capture
mkdir -p "$out"
capture_prepare
mapfile -t scenes < <("$tools/dlgshow" --list-heroes)
capture_scenes "$tools/dlgshow" "$out" "${scenes[@]}"
