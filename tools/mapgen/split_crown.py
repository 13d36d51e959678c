#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes content/maps/split_crown.json: "Sisters of the Split Crown", a hot-seat duel for two people at one
table. The map is its own mirror image across the line x = y (left and right on the screen): the Fortress
groves in the west and the Necropolis barrows in the east have the same shape, the same mines and the same
guards; between them the Silver Vale, open to both through three passes, holds what is worth fighting for."""

import sys

sys.dont_write_bytecode = True  # no cache folder beside the scripts
import mapgen  # noqa: E402

W = H = 64
m = mapgen.Scenario(W, H, seed=2812)
shape = mapgen.Noise(21)
relief = mapgen.Noise(22)


def mirror(cell):
    return (cell[1], cell[0])


def sym(noise, x, y, scale, octaves=4):
    """Noise that is the same on both sides of the mirror line."""
    return noise.fbm(min(x, y), max(x, y), scale, octaves)


def corner(x, y):
    edge = min(x, y, W - x, H - y)
    if edge < 2 or edge + 8.0 * (sym(shape, x, y, 9.0) - 0.5) < 3.5:
        return "w"
    u, v = x + y, abs(y - x)  # u runs from the top of the screen down, v from the middle out
    # The Mirror Lake at the foot of the vale.
    if ((u - 98) / 1.4) ** 2 + v * v < (6.5 + 3.0 * sym(shape, x + 50, y + 50, 4.0)) ** 2:
        return "w"
    # Two meres, one in each realm.
    lx, ly = (x, y) if y > x else (y, x)
    if (lx - 7) ** 2 + (ly - 34) ** 2 < (2.2 + 1.5 * sym(shape, x + 90, y + 90, 3.0)) ** 2:
        return "w"
    r = sym(relief, x, y, 7.0)
    if v < 13:
        # The vale: snow in the Crown Pass to the north, meadows and bare earth below.
        if u < 34 + 8 * r:
            return "n"
        return "d" if r > 0.58 else "g"
    if v > 16 and r > 0.66:
        return "s"
    # The realms: Liriel's meadows in the west, Sable's grey earth in the east (the same step cost).
    return "g" if y > x else "d"


m.paint(corner)
m.smooth_water()
m.beaches(lambda x, y: abs(y - x) > 20)

m.header = {
    "name": "Sisters of the Split Crown",
    "description": (
        "King Aurel died with two heirs born in the same hour, and the court split his crown between them. Liriel "
        "called the elves of the western groves; Sable woke the barrow-dead of the east. Between them lies the "
        "Silver Vale, its mines, and the barrow where their father sleeps with the rest of his treasure. A duel "
        "for two players at one table: the realms are mirror images, so only the better sister wins."
    ),
}
m.players = [
    {"colour": "green", "nation": "fortress", "control": "human"},
    {"colour": "purple", "nation": "necropolis", "control": "human"},
]
SIDES = [
    {"colour": "green", "castle": "castle-fortress-2-0", "name": "Silverbirch", "hero": "Liriel", "flip": False},
    {"colour": "purple", "castle": "castle-necropolis-2-0", "name": "Coldtomb", "hero": "Sable", "flip": True},
]


def at(side, cell):
    """A cell of the western realm, or its mirror image in the eastern."""
    return mirror(cell) if side["flip"] else cell


def both(place, cell, *args, **fields):
    """Places the same object in both realms; an "owner" of True becomes the realm's own player."""
    return mapgen.in_each(place, [(side["colour"], at(side, cell)) for side in SIDES], *args, **fields)


castles = []
for side in SIDES:
    castle = m.castle(side["castle"], at(side, (13, 47)), owner=side["colour"], name=side["name"])
    m.hero(side["hero"], side["colour"], castle)
    castles.append(castle)

# The ridges: mountains and dark woods along both sides of the vale, open at the passes, north, middle and
# south; the roads go through the passes.
PASSES = [(20, 34), (27, 45), (40, 58)]
ridge = []
for x in range(W):
    for y in range(H):
        for side in SIDES:
            cell = at(side, (x, y))
            v = y - x
            if v in (13, 14, 15) and all(abs(x - gx) + abs(y - gy) > 3 for gx, gy in PASSES) and m.is_land(cell):
                ridge.append(cell)
ridge.sort(key=lambda c: (c[0] + c[1], abs(c[0] - c[1])))
m.fill(ridge, ["mountains", "mountains-2", "mountains-3", "large-mountains"], ["pine-forest", "pine-forest-2", "rocks"])

# Roads from each castle through the passes into the vale, and down the vale from the Crown Pass.
VALE = [(22, 22), (32, 32), (42, 42)]
for side, castle in zip(SIDES, castles):
    door = (castle[0], castle[1] + 1)
    for gap, vale in zip(PASSES, VALE):
        m.road(door, at(side, gap), avoid=ridge)
        m.road(at(side, gap), vale, avoid=ridge)
m.road((12, 12), (22, 22), avoid=[(x, y) for x in range(W) for y in range(H) if abs(x - y) > 2])
m.road((22, 22), (42, 42), kind="paved road")

# Each realm: the castle's own sawmill, ore and gold nearby, and a day's walk of things to find.
both(m.ownable, (9, 43), "sawmill", owner=True)
both(m.ownable, (19, 54), "ore-mine", guards=[{"creature": "Goblin", "count": 14}])
both(m.ownable, (6, 40), "gold-mine", guards=[{"creature": "Wolf", "count": 7}])
both(m.ownable, (23, 58), "alchemists-lab", guards=[{"creature": "Orc", "count": 10}])
both(m.visitable, (17, 42), "stables")
both(m.visitable, (8, 54), "windmill")
both(m.visitable, (22, 49), "learning-stone")
both(m.visitable, (12, 37), "magic-well")
both(m.visitable, (4, 48), "shrine-1")
both(m.visitable, (27, 53), "nomad-tents")
both(m.visitable, (10, 29), "obelisk")
both(m.visitable, (15, 60), "witch-hut")
both(m.item, (10, 49), "resource", resource="wood", amount=8)
both(m.item, (16, 44), "resource", resource="ore", amount=8)
both(m.item, (17, 50), "resource", resource="gold", amount=750)
both(m.item, (5, 52), "chest", value=1000)
both(m.item, (21, 44), "campfire", resource="gems", amount=3, gold=400)
both(m.item, (13, 33), "artifact", artifact="random", value=1, guards=[{"creature": "Rogue", "count": 16}])
both(m.item, (24, 62), "artifact", artifact="random", value=2, guards=[{"creature": "Ogre", "count": 5}])
both(m.item, (7, 58), "mana crystal", amount=10)
both(m.monster, (20, 40), "Wolf", 5, on_road=True)
both(m.monster, (18, 51), "Peasant", 25)
both(m.monster, (14, 56), "Goblin", 0, join=60)
both(m.monster, (5, 35), "Boar", 8, disposition="compliant")

# The back door: a travel gate in each realm's far corner leads to the other's, behind strong guards.
both(m.visitable, (6, 60), "gate-two-way-0")
both(m.monster, (9, 59), "Ghost", 6, disposition="hostile", grows=False,
     message="Pale shapes drift around the old gate. They do not like the living, or the dead who serve others.")

# The passes, each held by a guard that grows while nobody comes.
both(m.monster, PASSES[0], "Troll", 5, on_road=True, message="Trolls hold the northern pass.")
both(m.monster, PASSES[1], "Griffin", 8, on_road=True)
both(m.monster, PASSES[2], "Golem", 6, on_road=True, grows=False)

# The Silver Vale: rarer mines in pairs, a keep for each sister to take, and the king's barrow in the middle.
both(m.castle, (30, 44), "castle-random-1-0",
     guards=[{"creature": "Minotaur", "count": 4}, {"creature": "Orc", "count": 20}])
both(m.ownable, (26, 38), "gem-mine", guards=[{"creature": "Medusa", "count": 4}])
both(m.ownable, (17, 26), "crystal-mine", guards=[{"creature": "Water Elemental", "count": 4}])
both(m.ownable, (38, 51), "sulfur-mine", guards=[{"creature": "Fire Elemental", "count": 4}])
both(m.visitable, (24, 31), "mercenary-camp")
both(m.visitable, (34, 47), "temple")
both(m.item, (22, 27), "resource", resource="crystal", amount=5)
both(m.item, (33, 41), "resource", resource="sulfur", amount=5)
both(m.item, (42, 49), "chest", value=2500, guards=[{"creature": "Troll", "count": 6}])
both(m.visitable, (12, 18), "obelisk")
m.ownable("lookout-tower", (19, 17))
m.visitable("tree-of-knowledge", (46, 46), guards=[{"creature": "Unicorn", "count": 5}])
m.visitable("dragon-lair", (13, 11))
m.visitable("forgotten-crypt", (33, 31))
m.item("artifact", (31, 34), artifact="random", value=4, guards=[{"creature": "Bone Dragon", "count": 2},
       {"creature": "Lich", "count": 6}], message="Their father's own guard still stands at the barrow door.")
m.event(
    (32, 36),
    text="The King's Barrow",
    message="The barrow door is carved with two faces that look away from each other. Under them, newer letters: "
    "one crown, one head. You feel your father's eyes on you.",
    rewards=[{"type": "experience", "amount": 1500}, {"type": "luck", "amount": 1}],
)
m.bury_ultimate((32, 32), 4)

m.timed_event(
    name="The crown's tithe",
    message="The villages of your half of the kingdom pay their tithe.",
    day=7,
    every=7,
    resources={"gold": 500, "wood": 2, "ore": 2},
)

realm = {
    "g": (0.6, [("forest", 4), ("forest-2", 3), ("great-tree", 1), ("flowers", 1), ("autumn-forest", 1)]),
    "d": (
        0.6,
        [("pine-forest", 3), ("pine-forest-2", 2), ("dead-trees", 2), ("pine", 1), ("rocks-2", 1), ("cairn", 1),
         ("mushrooms", 1)],
    ),
    "s": (0.45, [("reeds", 3), ("water-plants", 2), ("mushrooms", 1)]),
    "n": (0.55, [("snowy-pines", 4), ("mountains-4", 1), ("winter-forest", 2)]),
    "b": (0.8, [("rocks-4", 1)]),
}
m.scatter(realm, mirror=mirror)
m.open_ways()
mapgen.finish(m, "split_crown.json")
