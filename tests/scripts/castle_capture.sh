#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shows the castle screen's scenes of the dialog tool (every page of one castle, the construction page of every
# nation, the recruit dialog) and keeps a picture of each in <build>/capture/<scene>.png, as castle-recruit.png
# or castle-construct-necropolis.png, for a reviewer to look at.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/capture.sh"

tools=${TARNWICK_TOOLS:?TARNWICK_TOOLS must point at the build tools folder}
out=$(cd "$tools/.." && pwd)/capture
mkdir -p "$out"
capture_prepare
mapfile -t scenes < <("$tools/dlgshow" --list-screens)
capture_scenes "$tools/dlgshow" "$out" "${scenes[@]}"
