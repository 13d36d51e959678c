#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes content/maps/starfall_sea.json: "Starfall Sea", a large map for four around an inland sea. The map
turns into itself by a quarter turn about its centre: each realm has the shape, the mines, the treasures and
the guards of the others, only the land differs (ash, snow, sand and marsh). Causeways run from every realm to
the isle at the centre where the fallen star still burns; keeps on the shore stand between neighbours."""

import math

import sys

sys.dont_write_bytecode = True  # no cache folder beside the scripts
import mapgen  # noqa: E402

W = H = 100
C = W / 2.0
m = mapgen.Scenario(W, H, seed=2813)
shape = mapgen.Noise(31)
relief = mapgen.Noise(32)
flavour = mapgen.Noise(33)


def turn(cell, k=1):
    """A cell turned k quarter turns about the centre: top realm to right, right to bottom, bottom to left."""
    x, y = cell
    for _ in range(k % 4):
        x, y = W - 1 - y, x
    return (x, y)


def turn_corner(x, y):
    return (W - y, x)


def sym4(noise, x, y, scale, octaves=4):
    """Noise that turns with the map: the mean over the four turns, its contrast restored."""
    total = 0.0
    for _ in range(4):
        total += noise.fbm(x + 0.5, y + 0.5, scale, octaves)
        x, y = turn_corner(x, y)
    return min(1.0, max(0.0, 0.5 + 2.0 * (total / 4 - 0.5)))


# Each realm by the direction it lies in from the centre (top, right, bottom, left on the screen): the land
# round the castle, the land further out, the patches in it.
REALMS = [
    {"colour": "red", "nation": "dungeon", "near": "d", "far": "l", "patch": "x"},
    {"colour": "blue", "nation": "tower", "near": "g", "far": "n", "patch": "n"},
    {"colour": "yellow", "nation": "stronghold", "near": "d", "far": "e", "patch": "r"},
    {"colour": "purple", "nation": "necropolis", "near": "d", "far": "x", "patch": "s"},
]
START = (16, 16)  # the top realm's castle; the others are its turns


def realm_of(x, y):
    """0 top, 1 right, 2 bottom, 3 left: by the direction from the centre, with a wavy border."""
    angle = math.atan2(y - C, x - C) + 0.5 * (sym4(shape, x + 17, y + 17, 10.0) - 0.5)
    return int(((angle + math.pi) % (2 * math.pi)) // (math.pi / 2)) % 4


def corner(x, y):
    edge = min(x, y, W - x, H - y)
    if edge < 2 or edge + 10.0 * (sym4(shape, x, y, 12.0) - 0.5) < 4.0:
        return "w"
    dx, dy = x - C, y - C
    r = math.hypot(dx, dy)
    wobble = sym4(shape, x + 60, y + 60, 6.0)
    # The Starfall Sea, a ring of water round the isle, crossed by four causeways toward the realms.
    causeway = min(abs(dx - dy), abs(dx + dy)) / math.sqrt(2)
    if 8.5 + 2.0 * wobble < r < 21.0 + 5.0 * wobble and causeway > 1.4 + 0.8 * wobble:
        return "w"
    # A lake in every realm, between the castle and the shore.
    q = realm_of(x, y)
    lx, ly = (x, y)
    for _ in range((4 - q) % 4):
        lx, ly = turn_corner(lx, ly)
    if math.hypot(lx - 31, ly - 13) < 2.6 + 2.0 * sym4(shape, x + 30, y, 4.0):
        return "w"
    if r <= 8.5 + 2.0 * wobble:
        return "g" if sym4(relief, x, y, 4.0) > 0.4 else "n"  # the isle: grass scorched white where the star fell
    realm = REALMS[q]
    home = turn(START, q)
    near = math.hypot(x - home[0], y - home[1]) < 13.0 + 8.0 * sym4(relief, x, y, 8.0)
    if sym4(flavour, x, y, 5.0) > 0.7:
        return realm["patch"]
    return realm["near"] if near else realm["far"]


m.paint(corner)
m.smooth_water()
m.beaches(lambda x, y: math.hypot(x - C, y - C) > 30 or sym4(flavour, x + 5, y, 6.0) > 0.55)

m.header = {
    "name": "Starfall Sea",
    "description": (
        "A star fell on the old empire a thousand years ago and left a sea where its capital stood. Now the water "
        "is falling, the drowned causeways are rising, and four houses race for the isle at the centre where the "
        "star still burns. Ash, snow, sand and marsh: the shores differ, the prize does not. Keys open the "
        "causeways; the keeps on the shore between the realms open the way to your neighbours."
    ),
}
m.players = [{"colour": r["colour"], "nation": r["nation"], "control": "any"} for r in REALMS]
HEROES = ["Nyxara", "Mirabel", "Hilda", "Mordecai"]
CASTLE_NAMES = ["Cinderpit", "Frostgleam", "Dustfang", "Blightmarsh"]


def four(place, cell, *args, **fields):
    """Places an object in every realm, turned with it; an "owner" of True becomes the realm's player."""
    spots = []
    for q, realm in enumerate(REALMS):
        entry = dict(fields)
        if entry.get("owner") is True:
            entry["owner"] = realm["colour"]
        spots.append(place(*args, turn(cell, q), **entry))
    return spots


castles = []
for q, realm in enumerate(REALMS):
    castle = m.castle("castle-%s-2-0" % realm["nation"], turn(START, q), owner=realm["colour"], name=CASTLE_NAMES[q])
    m.hero(HEROES[q], realm["colour"], castle)
    castles.append(castle)
# The keeps on the shore between neighbours: the top realm's right-hand one, and its turns.
keeps = four(m.castle, (58, 9), "castle-random-1-0", guards=[{"creature": "Nomad", "count": 12}, {"creature": "Rogue", "count": 30}])

# Roads: each castle to the foot of its causeway and to the keeps on either side; a paved road over the
# causeway to the isle.
for q, castle in enumerate(castles):
    door = (castle[0], castle[1] + 1)
    foot = turn((27, 27), q)
    m.road(door, foot)
    m.road(foot, turn((41, 41), q), kind="paved road")
    for keep in (keeps[q], keeps[(q + 3) % 4]):
        m.road(door, (keep[0], keep[1] + 1))

# A river in every realm, from the hills at the map's edge down to the lake and the sea.
for q in range(4):
    river = [turn(c, q) for c in [(6, 30), (9, 30), (9, 26), (13, 26), (13, 22), (17, 22)]]
    cells = []
    for a, b in zip(river, river[1:]):
        step = ((b[0] > a[0]) - (b[0] < a[0]), (b[1] > a[1]) - (b[1] < a[1]))
        c = a
        while c != b:
            if m.is_land(c) and c not in m.taken:
                cells.append(c)
            c = (c[0] + step[0], c[1] + step[1])
    m.lay_path("river", [c for c in cells if c not in m.road_cells])

# A realm: the top one's objects, turned into the others.
four(m.ownable, (21, 12), "sawmill", owner=True)
four(m.ownable, (11, 22), "ore-mine", guards=[{"creature": "Goblin", "count": 15}])
four(m.ownable, (26, 19), "gold-mine", guards=[{"creature": "Orc", "count": 12}])
four(m.ownable, (7, 11), "crystal-mine", guards=[{"creature": "Wolf", "count": 9}])
four(m.ownable, (36, 8), "gem-mine", guards=[{"creature": "Ogre", "count": 6}])
four(m.ownable, (8, 39), "sulfur-mine", guards=[{"creature": "Troll", "count": 5}])
four(m.ownable, (44, 17), "alchemists-lab", guards=[{"creature": "Medusa", "count": 5}])
four(m.visitable, (19, 22), "stables")
four(m.visitable, (12, 16), "windmill")
four(m.visitable, (24, 9), "learning-stone")
four(m.visitable, (29, 23), "fountain")
four(m.visitable, (6, 19), "magic-well")
four(m.visitable, (33, 14), "shrine-1")
four(m.visitable, (16, 35), "shrine-2", guards=[{"creature": "Ghost", "count": 4}])
four(m.visitable, (40, 6), "witch-hut")
four(m.visitable, (14, 6), "thieves-den")
four(m.visitable, (5, 27), "obelisk")
four(m.visitable, (37, 22), "sentinel-tower")
four(m.visitable, (22, 39), "dwarven-treasury")
four(m.visitable, (31, 4), "keymaster-0")
four(m.ownable, (46, 7), "lookout-tower")
four(m.item, (19, 16), "resource", resource="wood", amount=10)
four(m.item, (14, 20), "resource", resource="ore", amount=10)
four(m.item, (22, 18), "resource", resource="gold", amount=1000)
four(m.item, (10, 9), "chest", value=1500)
four(m.item, (28, 13), "campfire", resource="mercury", amount=4, gold=500)
four(m.item, (34, 27), "chest", value=2500, guards=[{"creature": "Boar", "count": 14}])
four(m.item, (9, 33), "artifact", artifact="random", value=1, guards=[{"creature": "Nomad", "count": 6}])
four(m.item, (42, 12), "artifact", artifact="random", value=2, guards=[{"creature": "Cyclops", "count": 2}])
four(m.item, (4, 14), "mana crystal", amount=15)
four(m.item, (25, 31), "spell scroll", spell=19)
four(m.item, (18, 29), "lamp", count=2, message="A lamp half buried in the silt. Something inside knocks to be let out.")
four(m.monster, (20, 26), "Wolf", 14, on_road=True)
four(m.monster, (30, 10), "Halfling", 0, join=50)
four(m.monster, (12, 28), "Dwarf", 0, disposition="compliant")
four(m.monster, (46, 10), "Minotaur", 6, message="Minotaurs have made the shore road their own.")

# The causeways: a key guard where each leaves the shore, and a hydra where it meets the isle.
four(m.item, (30, 30), "key guard", key=0, on_road=True)
four(m.monster, (40, 40), "Hydra", 4, on_road=True, disposition="hostile", grows=False,
     message="A hydra has crawled out of the sea onto the causeway.")

# The isle of the fallen star.
m.visitable("observatory", (46, 51))
m.visitable("tree-of-knowledge", (53, 48))
m.visitable("dragon-lair", (52, 55))
m.item("artifact", (49, 46), artifact="random", value=5, guards=[{"creature": "Black Dragon", "count": 2},
       {"creature": "Phoenix", "count": 3}, {"creature": "Titan", "count": 2}],
       message="The heart of the fallen star, cold and heavy, and the beasts it has drawn to it.")
m.event((50, 50), on_road=False, text="The Star's Crater",
        message="At the bottom of the crater the ground is glass. Your reflection looks back at you with a crown.",
        rewards=[{"type": "experience", "amount": 3000}, {"type": "spell points", "amount": 50}])
m.bury_ultimate((48, 53), 2)

m.timed_event(
    name="The water falls",
    message="The sea sinks a little further, and your people find the old empire's coin in the mud.",
    day=7,
    every=7,
    resources={"gold": 750},
)
m.timed_event(
    name="Salvage",
    message="Divers bring up timber and stone from the drowned city.",
    day=14,
    every=14,
    resources={"wood": 5, "ore": 5},
)

rules = {
    "g": (0.62, [("forest", 4), ("forest-2", 3), ("autumn-forest", 1), ("great-tree", 1), ("flowers", 1)]),
    "d": (0.6, [("pine-forest", 3), ("pine-forest-2", 2), ("rocks", 1), ("mountains", 1), ("mountains-2", 1), ("cairn", 1)]),
    "n": (0.55, [("snowy-pines", 4), ("winter-forest", 2), ("mountains-4", 1), ("mountains-3", 1)]),
    "l": (0.55, [("volcano", 2), ("crater", 2), ("rocks-3", 2), ("mountains-5", 1), ("dead-trees", 1)]),
    "x": (0.58, [("dead-trees", 3), ("rocks-2", 2), ("cairn", 1), ("mountains-5", 1)]),
    "e": (0.58, [("desert-mountains", 2), ("desert-mountains-2", 2), ("desert-mountains-3", 1), ("rocks", 2), ("lake", 1)]),
    "r": (0.6, [("desert-mountains-3", 1), ("rocks-4", 2), ("cairn", 1)]),
    "s": (0.5, [("reeds", 3), ("water-plants", 2), ("mushrooms", 2), ("jungle", 1)]),
    "b": (0.8, [("rocks-4", 1)]),
}
m.scatter(rules, mirror=None)
m.open_ways()
mapgen.finish(m, "starfall_sea.json")
