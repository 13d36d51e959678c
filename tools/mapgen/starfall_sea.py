#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes content/maps/starfall_sea.json: "Starfall Sea", a large map for four around an inland sea. The map
turns into itself by a quarter turn about its centre: each realm has the shape, the mines, the treasures and
the guards of the others, only the land differs (ash, snow, sand and marsh). Causeways run from every realm to
the isle at the centre where the fallen star still burns; keeps in the corners stand between neighbours."""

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
    """A cell turned k quarter turns about the centre: each realm into the next, clockwise on the screen."""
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


# The realms clockwise from the upper right of the screen: the land round the castle, the land further out
# and the patches in it.
REALMS = [
    {"colour": "red", "nation": "dungeon", "near": "d", "far": "l", "patch": "x"},
    {"colour": "blue", "nation": "tower", "near": "g", "far": "n", "patch": "n"},
    {"colour": "yellow", "nation": "stronghold", "near": "d", "far": "e", "patch": "r"},
    {"colour": "purple", "nation": "necropolis", "near": "d", "far": "x", "patch": "s"},
]
START = (50, 13)  # the first realm's castle, on the map's upper edge; the others are its turns


def local(a, b, q=0):
    """A cell of realm q by its place beside its castle: a along the map's edge, b toward the sea."""
    return turn((START[0] + a, START[1] + b), q)


def realm_of(x, y):
    """The realm a corner belongs to, by its direction from the centre, with a wavy border."""
    angle = math.atan2(y - C, x - C) + 0.6 * (sym4(shape, x + 17, y + 17, 10.0) - 0.5)
    return int(round((angle + math.pi / 2) / (math.pi / 2))) % 4


def corner(x, y):
    edge = min(x, y, W - x, H - y)
    if edge < 2 or edge + 10.0 * (sym4(shape, x, y, 12.0) - 0.5) < 4.0:
        return "w"
    dx, dy = x - C, y - C
    r = math.hypot(dx, dy)
    wobble = sym4(shape, x + 60, y + 60, 6.0)
    # The Starfall Sea round the isle, crossed by four straight causeways, one from every realm.
    causeway = min(abs(dx), abs(dy))
    if 8.5 + 2.0 * wobble < r < 21.0 + 5.0 * wobble:
        return "w" if causeway > 1.6 else "d"
    if r <= 8.5 + 2.0 * wobble:
        # The isle: burning ground where the star fell, ash round it, grass at the shore.
        if r < 2.0 + 1.5 * wobble:
            return "l"
        return "x" if r < 5.0 + 2.0 * sym4(relief, x, y, 3.0) else "g"
    q = realm_of(x, y)
    lake = local(-16, 8, q)
    if math.hypot(x - lake[0], y - lake[1]) < 2.8 + 2.0 * sym4(shape, x + 30, y + 30, 4.0):
        return "w"
    realm = REALMS[q]
    home = local(0, 0, q)
    if sym4(flavour, x, y, 5.0) > 0.7:
        return realm["patch"]
    near = math.hypot(x - home[0], y - home[1]) < 14.0 + 8.0 * sym4(relief, x, y, 8.0)
    return realm["near"] if near else realm["far"]


m.paint(corner)
m.smooth_water()
m.beaches(lambda x, y: math.hypot(x - C, y - C) > 30 or sym4(flavour, x + 5, y, 6.0) > 0.55)

m.header = {
    "name": "Starfall Sea",
    "description": (
        "A star fell on the old empire a thousand years ago and left a sea where its capital stood. Now the water "
        "is falling, the drowned causeways are rising, and four houses race for the isle at the centre where the "
        "star still burns. Ash, snow, sand and marsh: the shores differ, the prize does not. A keymaster's key "
        "opens each causeway; the keeps in the corners stand between neighbours."
    ),
}
m.players = [{"colour": r["colour"], "nation": r["nation"], "control": "any"} for r in REALMS]
HEROES = ["Nyxara", "Mirabel", "Hilda", "Mordecai"]
CASTLE_NAMES = ["Cinderpit", "Frostgleam", "Dustfang", "Blightmarsh"]


def four(place, spot, *args, **fields):
    """Places an object in every realm at the same spot beside its castle; an "owner" of True becomes the
    realm's own player."""
    realms = [(realm["colour"], local(*spot, q)) for q, realm in enumerate(REALMS)]
    return mapgen.in_each(place, realms, *args, **fields)


castles = []
for q, realm in enumerate(REALMS):
    castle = m.castle("castle-%s-2-0" % realm["nation"], local(0, 0, q), owner=realm["colour"], name=CASTLE_NAMES[q])
    m.hero(HEROES[q], realm["colour"], castle)
    castles.append(castle)
# The keeps in the corners, each between two realms: the first realm's right-hand one, and its turns.
keeps = four(m.castle, (34, 2), "castle-random-1-0",
             guards=[{"creature": "Nomad", "count": 12}, {"creature": "Rogue", "count": 30}])

# A river in every realm, from the hills by the map's edge down to the realm's lake.
for q in range(4):
    m.river(local(-6, -9, q), local(-16, 8, q))

# Roads: each castle to the foot of its causeway and to the keeps on either side; a paved road over the
# causeway to the isle.
for q, castle in enumerate(castles):
    door = (castle[0], castle[1] + 1)
    foot = local(0, 14, q)
    m.road(door, foot)
    m.road(foot, local(0, 30, q), kind="paved road")
    for keep in (keeps[q], keeps[(q + 3) % 4]):
        m.road(door, (keep[0], keep[1] + 1))

# A realm: the first one's objects, turned into the others.
four(m.ownable, (6, -4), "sawmill", owner=True)
four(m.ownable, (-7, 4), "ore-mine", guards=[{"creature": "Goblin", "count": 15}])
four(m.ownable, (11, 5), "gold-mine", guards=[{"creature": "Orc", "count": 12}])
four(m.ownable, (-14, -5), "crystal-mine", guards=[{"creature": "Wolf", "count": 9}])
four(m.ownable, (19, -5), "gem-mine", guards=[{"creature": "Ogre", "count": 6}])
four(m.ownable, (-23, 7), "sulfur-mine", guards=[{"creature": "Troll", "count": 5}])
four(m.ownable, (24, 6), "alchemists-lab", guards=[{"creature": "Medusa", "count": 5}])
four(m.ownable, (28, -4), "lookout-tower")
four(m.visitable, (4, 7), "stables")
four(m.visitable, (-4, -5), "windmill")
four(m.visitable, (9, -6), "learning-stone")
four(m.visitable, (13, 11), "fountain")
four(m.visitable, (-11, 2), "magic-well")
four(m.visitable, (16, 1), "shrine-1")
four(m.visitable, (-19, 13), "shrine-2", guards=[{"creature": "Ghost", "count": 4}])
four(m.visitable, (22, -3), "witch-hut")
four(m.visitable, (-2, -8), "thieves-den")
four(m.visitable, (-26, -3), "obelisk")
four(m.visitable, (19, 12), "sentinel-tower")
four(m.visitable, (-25, 14), "dwarven-treasury")
four(m.visitable, (-9, -8), "keymaster-0")
four(m.item, (3, 3), "resource", resource="wood", amount=10)
four(m.item, (-3, 4), "resource", resource="ore", amount=10)
four(m.item, (5, -2), "resource", resource="gold", amount=1000)
four(m.item, (-8, -3), "chest", value=1500)
four(m.item, (13, -3), "campfire", resource="mercury", amount=4, gold=500)
four(m.item, (8, 13), "chest", value=2500, guards=[{"creature": "Boar", "count": 14}])
four(m.item, (-27, 4), "artifact", artifact="random", value=1, guards=[{"creature": "Nomad", "count": 6}])
four(m.item, (26, -8), "artifact", artifact="random", value=2, guards=[{"creature": "Cyclops", "count": 2}])
four(m.item, (-18, -3), "mana crystal", amount=15)
four(m.item, (-10, 12), "spell scroll", spell=19)
four(m.item, (3, 12), "lamp", count=2, message="A lamp half buried in the silt. Something inside knocks to be let out.")
four(m.monster, (0, 8), "Wolf", 8, on_road=True)
four(m.monster, (16, -8), "Halfling", 0, join=50)
four(m.monster, (-14, 11), "Dwarf", 0, disposition="compliant")
four(m.monster, (30, 6), "Minotaur", 6, message="Minotaurs have made the corner keep's road their own.")

# The causeways: a key guard where each leaves the shore, and a hydra where it meets the isle.
four(m.item, (0, 16), "key guard", key=0, on_road=True)
four(m.monster, (0, 28), "Hydra", 4, on_road=True, disposition="hostile", grows=False,
     message="A hydra has crawled out of the sea onto the causeway.")

# The isle of the fallen star.
m.visitable("observatory", (46, 47))
m.visitable("tree-of-knowledge", (54, 46))
m.visitable("dragon-lair", (54, 55))
m.item("artifact", (47, 53), artifact="random", value=5, guards=[{"creature": "Black Dragon", "count": 2},
       {"creature": "Phoenix", "count": 3}, {"creature": "Titan", "count": 2}],
       message="The heart of the fallen star, cold and heavy, and the beasts it has drawn to it.")
m.event((51, 51), on_road=False, text="The Star's Crater",
        message="At the bottom of the crater the ground is glass. Your reflection looks back at you with a crown.",
        rewards=[{"type": "experience", "amount": 3000}, {"type": "spell points", "amount": 50}])
m.bury_ultimate((49, 50), 2)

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
    "d": (
        0.6,
        [("pine-forest", 3), ("pine-forest-2", 2), ("rocks", 1), ("mountains", 1), ("mountains-2", 1), ("cairn", 1)],
    ),
    "n": (0.55, [("snowy-pines", 4), ("winter-forest", 2), ("mountains-4", 1), ("mountains-3", 1)]),
    "l": (0.55, [("volcano", 2), ("crater", 2), ("rocks-3", 2), ("mountains-5", 1), ("dead-trees", 1)]),
    "x": (0.58, [("dead-trees", 3), ("rocks-2", 2), ("cairn", 1), ("mountains-5", 1)]),
    "e": (
        0.58,
        [("desert-mountains", 2), ("desert-mountains-2", 2), ("desert-mountains-3", 1), ("rocks", 2), ("lake", 1)],
    ),
    "r": (0.6, [("desert-mountains-3", 1), ("rocks-4", 2), ("cairn", 1)]),
    "s": (0.5, [("reeds", 3), ("water-plants", 2), ("mushrooms", 2), ("jungle", 1)]),
    "b": (0.8, [("rocks-4", 1)]),
}
m.scatter(rules)
m.open_ways()
mapgen.finish(m, "starfall_sea.json")
