#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Dresses content/maps/four_banners.json: "Crossroads of Four Banners" is laid out by hand (its realms, roads and
objects stay where they are); this script grows the woods, rocks and mountains of each realm around them and
keeps every object within reach. Run again, it writes the same file."""

import json
import os
import sys

sys.dont_write_bytecode = True  # no cache folder beside the scripts
import mapgen  # noqa: E402

with open(os.path.join(mapgen.MAPS, "four_banners.json"), encoding="utf-8") as f:
    source = json.load(f)
m = mapgen.Scenario(len(source["terrain"][0]) - 1, len(source["terrain"]) - 1, seed=2814)
m.adopt(source)

# Meadow in the north-west, snow in the north-east, sand in the south-west, ash in the south-east.
rules = {
    "g": (0.6, [("forest", 4), ("forest-2", 3), ("autumn-forest", 1), ("great-tree", 1), ("flowers", 1)]),
    "n": (0.58, [("snowy-pines", 4), ("winter-forest", 2), ("mountains-4", 1), ("mountains-3", 1)]),
    "e": (
        0.6,
        [("desert-mountains", 2), ("desert-mountains-2", 2), ("desert-mountains-3", 1), ("rocks", 2), ("cairn", 1)],
    ),
    "x": (0.6, [("dead-trees", 3), ("rocks-2", 2), ("cairn", 1), ("mountains-5", 1)]),
    "l": (0.6, [("volcano", 1), ("crater", 2), ("rocks-3", 2)]),
    "s": (0.55, [("reeds", 3), ("water-plants", 2), ("mushrooms", 2)]),
    "d": (0.7, [("rocks", 1), ("pine-forest", 1)]),
}
m.scatter(rules)
m.open_ways()
mapgen.finish(m, "four_banners.json")
