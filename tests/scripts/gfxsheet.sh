#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The contact sheet tool renders ranges of the built sprite file into PNG files, and refuses bad input.
set -euo pipefail
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
gfx="$TARNWICK_BIN/Data/game.gfx"
"$TARNWICK_TOOLS/gfxsheet" "$gfx" 0 191 "$out/interface.png" 2
"$TARNWICK_TOOLS/gfxsheet" "$gfx" 844 888 "$out/creatures.png" 3
for sheet in interface creatures; do
    head -c 8 "$out/$sheet.png" | od -An -tx1 | grep -q "89 50 4e 47 0d 0a 1a 0a"
done
if "$TARNWICK_TOOLS/gfxsheet" "$out/missing.gfx" 0 1 "$out/none.png" 2>/dev/null; then exit 1; fi
head -c 40 "$gfx" > "$out/cut.gfx"
if "$TARNWICK_TOOLS/gfxsheet" "$out/cut.gfx" 0 1 "$out/none.png" 2>/dev/null; then exit 1; fi
test ! -e "$out/none.png"
# Ids and scales are whole numbers; a sheet too tall to make is refused with a message, not a failed allocation.
if "$TARNWICK_TOOLS/gfxsheet" "$gfx" 0 ten "$out/none.png" 2>"$out/err"; then exit 1; fi
grep -q "must be whole numbers" "$out/err"
if "$TARNWICK_TOOLS/gfxsheet" "$gfx" 0 65535 "$out/none.png" 8 2>"$out/err"; then exit 1; fi
grep -q "pixels high, more than 32768; show fewer" "$out/err"
test ! -e "$out/none.png"
