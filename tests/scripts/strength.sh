#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The strength check: on the four-player scenario, computer players left alone for 120 days capture castles,
# raise their heroes' levels and grow their armies. The figures per player are printed, so that a weaker computer
# player shows in the test's output.
set -euo pipefail

tools=${TARNWICK_TOOLS:?TARNWICK_TOOLS must point at the build tools folder}
bin=${TARNWICK_BIN:?TARNWICK_BIN must point at the build bin folder}
gains=$("$tools/autoplay" "$bin/Maps/four_banners.twm" --days 120 --seed 7 2>/dev/null | grep '^gains ')
echo "$gains"

# Fields: gains player ID castles FIRST->LAST top level FIRST->BEST strength FIRST->BEST [defeated on day D]
echo "$gains" | awk '
    { split($5, castles, "->"); split($8, levels, "->"); split($10, strength, "->")
      if (castles[2] > castles[1]) ++captors
      if (levels[2] < 5) { print "FAIL: player " $3 " reached only level " levels[2]; bad = 1 }
      if (strength[2] < 5 * strength[1]) { print "FAIL: the armies of player " $3 " grew only to " strength[2]; bad = 1 } }
    END { if (captors < 1) { print "FAIL: no player captured a castle"; bad = 1 }
          if (NR != 4) { print "FAIL: " NR " players listed, not 4"; bad = 1 }
          exit bad }'
echo "strength: all checks passed"
