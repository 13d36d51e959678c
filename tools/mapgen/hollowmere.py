#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes content/maps/hollowmere.json: "Raid on Hollowmere", a small map that a first game wins in a week
or two. A Stronghold warband in the northern hills, one road south through an orchard, and an old wizard's
weak tower by a frozen mere."""

import sys

sys.dont_write_bytecode = True  # no cache folder beside the scripts
import mapgen  # noqa: E402

W = H = 32
m = mapgen.Scenario(W, H, seed=2811)
coast = mapgen.Noise(11)
patches = mapgen.Noise(12)
mere = (23.5, 17.5)


def corner(x, y):
    edge = min(x, y, W - x, H - y)
    if edge < 2 or edge + 6.0 * (coast.fbm(x, y, 7.0) - 0.5) < 2.8:
        return "w"
    # Hollowmere by the wizard's tower, and a reedy inlet in the west.
    if ((x - mere[0]) ** 2 + (y - mere[1]) ** 2) ** 0.5 < 2.4 + 1.6 * coast.fbm(x + 40, y, 3.0):
        return "w"
    if ((x - 7.5) ** 2 + (y - 22.5) ** 2) ** 0.5 < 1.6 + 1.2 * coast.fbm(x, y + 40, 3.0):
        return "w"
    # North the clan's hills, south the wizard's snows, between them the orchard.
    t = (x + y) / (W + H) + 0.18 * (patches.fbm(x, y, 8.0) - 0.5)
    if t < 0.36:
        return "g" if patches.fbm(x + 70, y, 4.0) > 0.62 else "d"
    if t > 0.64:
        return "n"
    if ((x - 7.5) ** 2 + (y - 22.5) ** 2) ** 0.5 < 4.2:
        return "s"
    return "g"


m.paint(corner)
m.smooth_water()
m.beaches(lambda x, y: x + y < 40)

m.header = {
    "name": "Raid on Hollowmere",
    "description": (
        "Old Thaddeus has kept his tower by the frozen mere for eighty winters, but his apprentices have fled and "
        "his golems sleep. Chief Brakka smells weakness. One road runs south from the hills through the wizard's "
        "orchard: take the tower before the snows close it. A short first campaign, won in a week or two."
    ),
}
m.players = [
    {"colour": "red", "nation": "stronghold", "control": "human"},
    {"colour": "blue", "nation": "tower", "control": "computer"},
]

clan = m.castle(
    "castle-stronghold-2-0",
    (8, 7),
    owner="red",
    name="Brakka's Hall",
    buildings=["Tavern", "Goblin Barracks", "Orc Tower", "Marketplace"],
)
m.hero("Brakka", "red", clan)
tower = m.castle(
    "castle-tower-1-0",
    (24, 23),
    owner="blue",
    name="Hollowmere Tower",
    buildings=["Tavern", "Halflings' Hut", "Mage Guild 1"],
    guards=[{"creature": "Halfling", "count": 12}],
)
m.hero("Thaddeus", "blue", tower)

# The one road: out of the hills, through the orchard, past the mere to the tower's door.
m.road((clan[0], clan[1] + 1), (tower[0], tower[1] + 1))

# The clan's hills: timber and ore at hand, a standing stone that teaches, a gold cache.
m.ownable("sawmill", (12, 4), owner="red")
m.ownable("ore-mine", (4, 12), guards=[{"creature": "Goblin", "count": 12}])
m.visitable("learning-stone", (13, 9))
m.visitable("signpost", (11, 12))
m.item("resource", (11, 7), resource="wood", amount=6)
m.item("resource", (6, 10), resource="ore", amount=6)
m.item("resource", (4, 5), resource="gold", amount=600)
m.item("chest", (15, 5), value=1000)
m.monster("Wolf", 5, (8, 13), on_road=True, message="Hungry wolves watch the road out of the hills.")

# The orchard: a gold mine and the wizard's treasures, lightly guarded.
m.ownable("gold-mine", (9, 18), guards=[{"creature": "Boar", "count": 6}])
m.visitable("windmill", (18, 17))
m.visitable("fountain", (13, 21))
m.item("campfire", (16, 19), resource="mercury", amount=3, gold=300)
m.item(
    "artifact",
    (5, 24),
    artifact="random",
    value=1,
    guards=[{"creature": "Halfling", "count": 20}],
    message="The wizard's gardeners guard a keepsake of their master.",
)
m.item("spell scroll", (20, 14), spell=2)
m.monster("Halfling", 25, (14, 17), disposition="compliant", join=80)
m.event(
    (17, 12),
    players=["red"],
    text="The Orchard Keeper",
    message="An old woman with a basket of apples blocks the road. \"Leave my trees be, and take these.\" The "
    "apples are gold, and so is the purse under them, and her tales of the old wizard are worth more than both.",
    rewards=[
        {"type": "resource", "resource": "gold", "amount": 750},
        {"type": "experience", "amount": 600},
        {"type": "morale", "amount": 1},
    ],
)

# The wizard's snows: his mine, his lookout and the golems that should have woken.
m.ownable("crystal-mine", (27, 17), owner="blue")
m.ownable("lookout-tower", (19, 26))
m.item("resource", (27, 26), resource="crystal", amount=4)
m.item("mana crystal", (22, 28), amount=10)
m.item(
    "chest",
    (27, 5),
    value=1500,
    guards=[{"creature": "Roc", "count": 2}],
    message="Rocs nest on the cliffs above the mere. Their nest glitters.",
)
m.monster("Golem", 3, (18, 24), on_road=True, grows=False, message="The wizard's last golems stand on the road, "
          "half asleep.")

m.timed_event(
    name="Plunder from the hills",
    message="Your raiders bring back timber and ore from the hill farms.",
    players=["red"],
    day=3,
    every=7,
    resources={"wood": 3, "ore": 3},
)
m.timed_event(
    name="The apprentices return",
    message="Word comes from the tower: the wizard's apprentices are on their way home with gold.",
    players=["blue"],
    day=10,
    resources={"gold": 2000},
)

decorations = {
    "d": (
        0.56,
        [("pine-forest", 4), ("pine-forest-2", 3), ("rocks", 1), ("rocks-2", 1), ("mountains-2", 1), ("cairn", 1)],
    ),
    "g": (0.62, [("forest", 3), ("forest-2", 3), ("autumn-forest", 2), ("flowers", 1), ("great-tree", 1)]),
    "n": (0.58, [("snowy-pines", 5), ("winter-forest", 2), ("mountains-4", 1), ("rocks-3", 1)]),
    "s": (0.5, [("reeds", 3), ("water-plants", 2), ("mushrooms", 1)]),
    "b": (0.8, [("rocks-4", 1)]),
}
m.scatter(decorations)
m.open_ways()
m.bury_ultimate((16, 16), 4)
mapgen.finish(m, "hollowmere.json")
