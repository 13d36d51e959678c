#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The font builder refuses what it cannot make: a missing face, and a size whose glyphs overflow the line pitch.
set -euo pipefail
dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$TARNWICK_TOOLS/fntbuild" "$dejavu" 9 "$out/std.fnt"
cmp "$out/std.fnt" "$TARNWICK_BIN/Data/std.fnt"

if "$TARNWICK_TOOLS/fntbuild" "$out/missing.ttf" 9 "$out/a.fnt" 2>"$out/err"; then exit 1; fi
grep -q "cannot open" "$out/err"
if "$TARNWICK_TOOLS/fntbuild" "$dejavu" 16 "$out/b.fnt" 2>"$out/err"; then exit 1; fi
grep -q "fit the line pitch" "$out/err"
test ! -e "$out/a.fnt" && test ! -e "$out/b.fnt"
if "$TARNWICK_TOOLS/fntbuild" "$dejavu" 9 "$out/missing/c.fnt" 2>"$out/err"; then exit 1; fi
grep -q "cannot write" "$out/err"
