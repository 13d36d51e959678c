# SPDX-License-Identifier: GPL-3.0-or-later
"""The scenario author's workshop: terrain with shape, decorations, roads and objects, written as a map source.

A scenario script (one per map in this folder) builds a `Scenario` step by step and writes the JSON source
that content/maps keeps and the build compiles (content/maps/FORMAT.md). The script is for authors: run it
once after a change and commit the JSON it writes; the build never runs it.

The order a script follows:
1. `paint(corner)`: every corner point gets a terrain letter from a function of (x, y); `Noise` gives shapes.
   `smooth_water` removes lone specks of sea or land, `beaches` lays sand along chosen coasts.
2. Castles (`castle`), then roads between them (`road`), found over the land by A* in steps along rows and
   columns, as the format wants them.
3. The other objects by wish: `visitable`, `ownable`, `item`, `monster`, `event` take the cell the author wants
   and stand on the nearest cell where they fit (free land, off the roads, their entrance open from the lower
   right); each returns where it stands.
4. `scatter(rules)`: forests, rocks and mountains by terrain, in clumps that follow a noise field, never on a
   road, an object or the cells before an entrance.
5. `open_ways()`: whatever the scatter cut off is opened again (decorations removed along the cheapest way),
   so every object can be reached over land, which the map compiler checks again.
6. `finish(scenario, file name)` writes content/maps/<file name>; with --sketch it also prints the map as text,
   with --preview FILE it draws it as a picture.

A map laid out by hand is taken as it stands by `adopt(source)`, which keeps every cell of it, and is then dressed
by steps 4 to 6.

Everything is drawn from the script's own seeds (no clock, no Python `random`), so running a script again
writes the same file.
"""

import heapq
import json
import math
import os
import tempfile

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GAMEDATA = os.path.join(REPO, "content", "gamedata")
MAPS = os.path.join(REPO, "content", "maps")

WATER = "w"
# Step values of the game by terrain letter (the lowest corner of a cell counts); roads step for 4.
STEP = {"b": 12, "d": 6, "g": 6, "s": 14, "l": 10, "x": 8, "e": 12, "n": 10, "r": 12}
# The order of the terrain types: a cell's lowest corner decides its step value.
ORDER = "wbdgslxenr"
ROAD_STEP = 4
# The steps of roads and rivers: along rows and columns.
STEPS = ((1, 0), (-1, 0), (0, 1), (0, -1))
MASK64 = (1 << 64) - 1


class Rng:
    """splitmix64: small, fast and the same on every platform and Python version."""

    def __init__(self, seed):
        self.state = seed & MASK64

    def next64(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK64
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK64
        return z ^ (z >> 31)

    def below(self, n):
        return self.next64() % n

    def unit(self):
        return (self.next64() >> 11) / float(1 << 53)

    def chance(self, p):
        return self.unit() < p

    def pick(self, choices):
        """One of a list of values, or of (value, weight) pairs."""
        if choices and isinstance(choices[0], tuple):
            return _weighted(choices, self.unit())
        return choices[self.below(len(choices))]


def _hash(ix, iy, seed):
    z = (ix * 0x9E3779B1 + iy * 0x85EBCA77 + seed * 0xC2B2AE3D) & MASK64
    z = ((z ^ (z >> 33)) * 0xFF51AFD7ED558CCD) & MASK64
    z = ((z ^ (z >> 33)) * 0xC4CEB9FE1A85EC53) & MASK64
    return ((z ^ (z >> 33)) >> 11) / float(1 << 53)


class Noise:
    """Smooth value noise in [0, 1]; `fbm` adds octaves for coastlines and forests with a natural look."""

    def __init__(self, seed):
        self.seed = seed

    def value(self, x, y):
        ix, iy = math.floor(x), math.floor(y)
        fx, fy = x - ix, y - iy
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        a = _hash(ix, iy, self.seed)
        b = _hash(ix + 1, iy, self.seed)
        c = _hash(ix, iy + 1, self.seed)
        d = _hash(ix + 1, iy + 1, self.seed)
        return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy

    def fbm(self, x, y, scale, octaves=4):
        total, amplitude, weight = 0.0, 1.0, 0.0
        for octave in range(octaves):
            total += amplitude * Noise(self.seed + 101 * octave).value(x / scale, y / scale)
            weight += amplitude
            amplitude *= 0.5
            scale /= 2.0
        return total / weight


def _load(name, key):
    with open(os.path.join(GAMEDATA, name), encoding="utf-8") as f:
        return json.load(f)[key]


class GameData:
    """The footprints of the avatars and templates, read from the game data sources."""

    def __init__(self):
        self.avatar_cells = {a["id"]: [tuple(c) for c in a.get("cells", [])] for a in _load("avatars.json", "avatars")}
        self.templates = {}
        for name in ("visitables.json", "ownables.json", "castles.json"):
            for t in _load(name, "templates"):
                cells = []
                for avatar, dx, dy in t["parts"]:
                    cells += [(dx + cx, dy + cy) for cx, cy, _ in self.avatar_cells[avatar]]
                self.templates[t["id"]] = sorted(set(cells))

    def blocking(self, avatar):
        return [(dx, dy) for dx, dy, value in self.avatar_cells[avatar] if value < 0]


def around(cell):
    """The cell and its eight neighbours, row by row from the upper left."""
    x, y = cell
    return [(x + dx, y + dy) for dy in (-1, 0, 1) for dx in (-1, 0, 1)]


def ring(center, radius):
    """The cells at Chebyshev distance `radius` from the centre, in a fixed order."""
    cx, cy = center
    if radius == 0:
        return [(cx, cy)]
    cells = []
    for d in range(-radius, radius + 1):
        cells += [(cx + d, cy - radius), (cx + d, cy + radius)]
    for d in range(-radius + 1, radius):
        cells += [(cx - radius, cy + d), (cx + radius, cy + d)]
    return sorted(cells, key=lambda c: ((c[0] - cx) ** 2 + (c[1] - cy) ** 2, c[1], c[0]))


class PlacementError(Exception):
    pass


class Scenario:
    def __init__(self, width, height, seed):
        self.width, self.height = width, height
        self.rng = Rng(seed)
        self.seed = seed
        self.data = GameData()
        self.corners = [["g"] * (width + 1) for _ in range(height + 1)]
        self.header = {}
        self.players = []
        self.ultimate = None
        self.decorations = {}  # anchor cell -> avatar id
        self.covered = {}  # cell -> anchor of the decoration that closes it
        self.road_cells = {}  # cell -> path kind
        self.paths = []  # (kind, [cells])
        self.taken = {}  # cell -> the object standing there (constructions: every cell of their footprint)
        self.closed = set()  # cells of constructions other than their entrance
        self.entrances = {}  # entrance cell -> whether it is a castle's
        self.clear = set()  # cells kept free of decorations: before entrances, around objects
        self.lists = {k: [] for k in ("visitables", "ownables", "castles", "heroes", "items", "monsters", "events")}
        self.timed = []

    # Terrain ---------------------------------------------------------------------------------------------
    def paint(self, corner):
        for y in range(self.height + 1):
            for x in range(self.width + 1):
                self.corners[y][x] = corner(x, y)

    def cell_corners(self, x, y):
        c = self.corners
        return (c[y][x], c[y][x + 1], c[y + 1][x + 1], c[y + 1][x])

    def inside(self, cell):
        return 0 <= cell[0] < self.width and 0 <= cell[1] < self.height

    def is_land(self, cell):
        return self.inside(cell) and WATER not in self.cell_corners(*cell)

    def terrain(self, cell):
        """The letter most of the cell's corners have (the first of them on a tie)."""
        corners = self.cell_corners(*cell)
        return max(corners, key=lambda letter: (corners.count(letter), -corners.index(letter)))

    def step(self, cell):
        if cell in self.road_cells:
            return ROAD_STEP
        return STEP[min(self.cell_corners(*cell), key=ORDER.index)]

    def smooth_water(self, passes=2):
        """Water corners with few water neighbours become land, land corners amid water become water."""
        for _ in range(passes):
            grid = [row[:] for row in self.corners]
            for y in range(self.height + 1):
                for x in range(self.width + 1):
                    wet = sum(
                        1
                        for nx, ny in around((x, y))
                        if (nx, ny) != (x, y)
                        and 0 <= nx <= self.width
                        and 0 <= ny <= self.height
                        and self.corners[ny][nx] == WATER
                    )
                    if self.corners[y][x] == WATER and wet <= 2:
                        grid[y][x] = self._land_near(x, y)
                    elif self.corners[y][x] != WATER and wet >= 6:
                        grid[y][x] = WATER
            self.corners = grid

    def _land_near(self, x, y):
        for nx, ny in around((x, y)):
            if 0 <= nx <= self.width and 0 <= ny <= self.height and self.corners[ny][nx] != WATER:
                return self.corners[ny][nx]
        return "g"

    def sea(self):
        """The water corners joined to the map's edge (lakes are the others)."""
        todo = [(x, y) for y in (0, self.height) for x in range(self.width + 1)]
        todo += [(x, y) for x in (0, self.width) for y in range(self.height + 1)]
        seen = set()
        while todo:
            x, y = todo.pop()
            if (x, y) in seen or not (0 <= x <= self.width and 0 <= y <= self.height):
                continue
            if self.corners[y][x] != WATER:
                continue
            seen.add((x, y))
            todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
        return seen

    def beaches(self, where=lambda x, y: True, letter="b", sea_only=True):
        """Land corners next to water (the sea's, unless `sea_only` is false) become sand where `where` allows."""
        wet = self.sea() if sea_only else None
        grid = [row[:] for row in self.corners]
        for y in range(self.height + 1):
            for x in range(self.width + 1):
                if self.corners[y][x] == WATER or not where(x, y):
                    continue
                for n in around((x, y)):
                    if 0 <= n[0] <= self.width and 0 <= n[1] <= self.height:
                        if self.corners[n[1]][n[0]] == WATER and (wet is None or n in wet):
                            grid[y][x] = letter
        self.corners = grid

    # Placement -------------------------------------------------------------------------------------------
    def _free(self, cell, allow_road=False):
        return (
            self.is_land(cell)
            and cell not in self.taken
            and cell not in self.covered
            and (allow_road or cell not in self.road_cells)
        )

    def _fits(self, template, at, castle):
        cells = [(at[0] + dx, at[1] + dy) for dx, dy in self.data.templates[template]]
        if not all(self._free(c) for c in cells):
            return None
        # The way in: from the right or from below, over free land.
        ways = _ways(at, castle)
        if not any(self._free(w, allow_road=True) for w in ways[:2]):
            return None
        # Keep a ring of one cell around the footprint free of other constructions, so nothing is walled in.
        if any(n in self.closed or n in self.entrances for c in cells for n in around(c)):
            return None
        return cells, ways

    def _search(self, near, test, reach):
        for radius in range(reach + 1):
            for cell in ring(near, radius):
                if self.inside(cell):
                    found = test(cell)
                    if found:
                        return cell, found
        raise PlacementError("nothing fits within %d cells of %s" % (reach, near))

    def _construction(self, section, template, near, entry, reach=8, castle=False):
        at, (cells, ways) = self._search(near, lambda c: self._fits(template, c, castle), reach)
        record = {"template": template, "at": list(at)}
        record.update(entry)
        self._stand(section, record, cells, ways, castle)
        return at

    def _stand(self, section, record, cells, ways, castle):
        """A construction's record joins its list, its footprint taken and the land around it kept clear."""
        at = tuple(record["at"])
        for c in cells:
            self.taken[c] = record["template"]
            if c != at:
                self.closed.add(c)
        self.entrances[at] = castle
        for c in cells + ways:
            self.clear.update(around(c))
        self.lists[section].append(record)

    def castle(self, template, near, reach=8, **entry):
        return self._construction("castles", template, near, _fields(entry), reach, castle=True)

    def visitable(self, template, near, reach=8, **entry):
        return self._construction("visitables", template, near, _fields(entry), reach)

    def ownable(self, template, near, reach=8, **entry):
        return self._construction("ownables", template, near, _fields(entry), reach)

    def _single(self, section, near, entry, reach=8, on_road=False):
        def fits(cell):
            if not self._free(cell, allow_road=on_road):
                return None
            # Not next to an entrance, where it would block the way in.
            if any(n in self.entrances for n in around(cell)):
                return None
            return True

        at, _ = self._search(near, fits, reach)
        record = dict(entry)
        record["at"] = list(at)
        self._lay(section, record)
        return at

    def _lay(self, section, record):
        """A single-cell object's record joins its list, its cell and the ring around it kept free."""
        at = tuple(record["at"])
        self.taken[at] = section
        self.clear.update(around(at))
        self.lists[section].append(record)

    def item(self, kind, near, reach=8, on_road=False, **entry):
        record = {"kind": kind}
        record.update(_fields(entry))
        return self._single("items", near, record, reach, on_road)

    def monster(self, creature, count, near, reach=8, on_road=False, **entry):
        record = {"creature": creature, "count": count}
        record.update(_fields(entry))
        return self._single("monsters", near, record, reach, on_road)

    def event(self, near, reach=8, on_road=True, **entry):
        return self._single("events", near, _fields(entry), reach, on_road)

    def hero(self, name, owner, at, **entry):
        record = {"hero": name, "owner": owner, "at": list(at)}
        record.update(_fields(entry))
        self.lists["heroes"].append(record)

    def bury_ultimate(self, near, radius):
        """The ultimate artifact lies within `radius` of the free land cell nearest to `near`."""
        cell, _ = self._search(near, lambda c: self._free(c) or None, 16)
        self.clear.add(cell)
        self.ultimate = {"cell": list(cell), "radius": radius}

    def timed_event(self, **entry):
        self.timed.append(_fields(entry))

    def adopt(self, source):
        """Takes a hand-laid map source as it stands: terrain, header, paths and objects keep their cells and their
        records, and so do the decorations that leave them room, so that `scatter` and `open_ways` can add woods
        and rocks around them."""
        self.corners = [list(row) for row in source["terrain"]]
        self.header = {k: source[k] for k in ("name", "description", "author", "difficulty", "seed") if k in source}
        self.players = source["players"]
        self.ultimate = source.get("ultimate")
        self.timed = source.get("timed events", [])
        for path in source.get("paths", []):
            points = [tuple(p) for p in path["path"]]
            for (x0, y0), (x1, y1) in zip(points, points[1:]):
                for x in range(min(x0, x1), max(x0, x1) + 1):
                    for y in range(min(y0, y1), max(y0, y1) + 1):
                        self.road_cells.setdefault((x, y), path["kind"])
            self.road_cells.setdefault(points[0], path["kind"])
            self.paths.append((path["kind"], path["path"]))
        for section in ("visitables", "ownables", "castles"):
            for record in source.get(section, []):
                at, castle = tuple(record["at"]), section == "castles"
                cells = [(at[0] + dx, at[1] + dy) for dx, dy in self.data.templates[record["template"]]]
                self._stand(section, record, cells, _ways(at, castle), castle)
        for section in ("items", "monsters", "events"):
            for record in source.get(section, []):
                self._lay(section, record)
        self.lists["heroes"] = source.get("heroes", [])
        # The decorations last, by the same rules as new ones: one that an object has moved onto drops out.
        for group in source.get("decorations", []):
            for at in group["cells"]:
                self.decorate(group["avatar"], tuple(at))

    # Roads -----------------------------------------------------------------------------------------------
    def road(self, start, goal, kind="dirt road", avoid=()):
        """The cheapest way over land from one cell to another in steps along rows and columns; existing roads
        are cheap to follow, decorations in the way are cleared, objects and `avoid` cells are gone around."""
        avoid = set(avoid)
        wiggle = Noise(self.seed + 7)

        def cost(cell):
            if cell in self.road_cells:
                return 2 if kind != "river" else 30  # roads share their way, rivers cross roads only if they must
            if cell in avoid or cell in self.taken and cell not in (start, goal):
                return None
            if not self.is_land(cell):
                return None
            # Gentle bends: smooth noise in the cost keeps roads from running dead straight over open land.
            return self.step(cell) + (12 if cell in self.covered else 0) + 6 * wiggle.value(cell[0] / 5, cell[1] / 5)

        came = {start: None}
        best = {start: 0.0}
        queue = [(0.0, start)]
        while queue:
            spent, cell = heapq.heappop(queue)
            if cell == goal:
                break
            if spent > best[cell]:
                continue
            for dx, dy in STEPS:
                nxt = (cell[0] + dx, cell[1] + dy)
                if not self.inside(nxt):
                    continue
                c = cost(nxt)
                if c is None:
                    continue
                # Turning costs a little: roads keep their direction over a few cells.
                prev = came[cell]
                turn = 2.5 if prev and (cell[0] - prev[0], cell[1] - prev[1]) != (dx, dy) else 0.0
                total = spent + c + turn
                if total < best.get(nxt, float("inf")):
                    best[nxt] = total
                    came[nxt] = cell
                    heapq.heappush(queue, (total, nxt))
        if goal not in came:
            raise PlacementError("no road from %s to %s" % (start, goal))
        cells = []
        cell = goal
        while cell is not None:
            cells.append(cell)
            cell = came[cell]
        cells.reverse()
        self.lay_path(kind, cells)
        return cells

    def river(self, source, mouth):
        """A river from near `source` to the shore nearest `mouth`, laid before the objects, which keep off it."""
        def shore(c):
            return self._free(c) and any(not self.is_land((c[0] + dx, c[1] + dy)) for dx, dy in STEPS)

        start, _ = self._search(source, lambda c: self._free(c) or None, 8)
        end, _ = self._search(mouth, lambda c: shore(c) or None, 16)
        return self.road(start, end, kind="river")

    def lay_path(self, kind, cells):
        """A road or river over the listed cells, each a row or column step from the one before."""
        fresh = set(c for c in cells if c not in self.road_cells)
        for c in cells:
            if c in self.covered:
                self.remove_decoration(self.covered[c])
            self.road_cells.setdefault(c, kind)
        if not fresh:
            return
        # Runs of new cells, each a row or column step from the one before, written as their turning points.
        run = []
        for c in cells:
            if run and abs(c[0] - run[-1][0]) + abs(c[1] - run[-1][1]) != 1:
                self._add_run(kind, run)
                run = []
            if c in fresh:
                run.append(c)
            else:
                self._add_run(kind, run)
                run = []
        self._add_run(kind, run)

    def _add_run(self, kind, run):
        if not run:
            return
        points = [run[0]]
        for i in range(1, len(run) - 1):
            a, b, c = run[i - 1], run[i], run[i + 1]
            if (b[0] - a[0], b[1] - a[1]) != (c[0] - b[0], c[1] - b[1]):
                points.append(b)
        if len(run) > 1:
            points.append(run[-1])
        self.paths.append((kind, [list(p) for p in points]))

    # Decorations -----------------------------------------------------------------------------------------
    def decorate(self, avatar, at):
        """Places one decoration when all the cells it closes are free land; returns whether it did."""
        cells = [(at[0] + dx, at[1] + dy) for dx, dy in self.data.blocking(avatar)] or [at]
        if at in self.decorations or at in self.road_cells:
            return False
        for c in cells:
            if not self.is_land(c) or c in self.covered or c in self.taken or c in self.road_cells or c in self.clear:
                return False
        self.decorations[at] = avatar
        for c in cells:
            self.covered[c] = at
        return True

    def remove_decoration(self, anchor):
        avatar = self.decorations.pop(anchor)
        for dx, dy in self.data.blocking(avatar) or [(0, 0)]:
            self.covered.pop((anchor[0] + dx, anchor[1] + dy), None)

    def scatter(self, rules, noise_seed=0, scale=7.0, mirror=None):
        """rules: terrain letter -> (density threshold, [(avatar, weight), ...]). A cell of that terrain is
        decorated where the clump noise is above the threshold; lower thresholds give thicker woods. With
        `mirror` (a function of a cell) a cell and its mirror image are decided together, by the same noise
        and the same draws, so both halves of a map for two get the same woods."""
        noise = Noise(self.seed * 31 + noise_seed)
        for y in range(self.height):
            for x in range(self.width):
                cells = [(x, y)]
                if mirror:
                    twin = mirror((x, y))
                    if twin < (x, y):
                        continue  # decided with its twin
                    if twin != (x, y):
                        cells.append(twin)
                density = noise.fbm(x, y, scale, 3)
                roll, sprinkle = self.rng.unit(), self.rng.chance(0.015)
                for cell in cells:
                    if not self.is_land(cell):
                        continue
                    rule = rules.get(self.terrain(cell))
                    if rule and (density > rule[0] or sprinkle):
                        self.decorate(_weighted(rule[1], roll), cell)

    def fill(self, cells, *groups):
        """Closes what it can of the cells (a mountain chain, a wall of woods): at each cell one avatar of
        each group is tried in turn, the groups in the order given."""
        for cell in cells:
            for group in groups:
                if cell in self.covered or self.decorate(self.rng.pick(group), cell):
                    break

    # Reachability ----------------------------------------------------------------------------------------
    def _passable(self, cell):
        return self.is_land(cell) and cell not in self.covered and cell not in self.closed

    def _reached(self, origin):
        entrances = self.entrances
        seen = {origin}
        todo = [origin]
        while todo:
            for n in around(todo.pop()):
                if n not in seen and self._passable(n) and n not in entrances:
                    seen.add(n)
                    todo.append(n)
        return seen

    def _targets(self):
        """Cells that must be reached: one way into every entrance, and every single-cell object."""
        targets = []
        for at, castle in self.entrances.items():
            targets.append([w for w in _ways(at, castle) if self._passable(w)])
        for section in ("items", "monsters", "events"):
            targets += [[tuple(r["at"])] for r in self.lists[section]]
        return targets

    def open_ways(self):
        """Removes the decorations that cut objects off from the first castle's entrance."""
        origin = next(w for w in _ways(next(iter(self.entrances)), True) if self._passable(w))
        for _ in range(1000):
            seen = self._reached(origin)
            lost = [t for t in self._targets() if not any(c in seen for c in t)]
            if not lost:
                return
            if not lost[0]:
                raise PlacementError("an entrance has no open way in")
            self._open_to(seen, lost[0][0])
        raise PlacementError("cannot open ways to every object")

    def _open_to(self, seen, target):
        """The cheapest way from the reached land to the target, through decorations, which are removed."""
        entrances = self.entrances
        best = {target: 0}
        came = {target: None}
        queue = [(0, target)]
        while queue:
            spent, cell = heapq.heappop(queue)
            if cell in seen:
                break
            if spent > best[cell]:
                continue
            for n in around(cell):
                if not self.is_land(n) or n in self.closed or n in entrances:
                    continue
                total = spent + (10 if n in self.covered else 1)
                if total < best.get(n, 1 << 30):
                    best[n] = total
                    came[n] = cell
                    heapq.heappush(queue, (total, n))
        else:
            raise PlacementError("%s lies on land cut off by water or buildings" % (target,))
        while cell is not None:
            if cell in self.covered:
                self.remove_decoration(self.covered[cell])
            cell = came[cell]

    def land_area(self, origin):
        return len(self._reached(origin))

    # Output ----------------------------------------------------------------------------------------------
    def write(self, file_name):
        out = dict(self.header)
        out["author"] = out.get("author", "The Tarnwick team")
        out["players"] = self.players
        if self.ultimate:
            out["ultimate"] = self.ultimate
        by_avatar = {}
        for at in sorted(self.decorations, key=lambda c: (c[1], c[0])):
            by_avatar.setdefault(self.decorations[at], []).append(list(at))
        out["decorations"] = []
        for avatar in sorted(by_avatar):
            cells = by_avatar[avatar]
            for i in range(0, len(cells), 16):
                out["decorations"].append({"avatar": avatar, "cells": cells[i : i + 16]})
        out["paths"] = [{"kind": kind, "path": points} for kind, points in self.paths]
        for section, records in self.lists.items():
            if records:
                out[section] = records
        if self.timed:
            out["timed events"] = self.timed
        out["terrain"] = ["".join(row) for row in self.corners]
        path = os.path.join(MAPS, file_name)
        _write_whole(path, _format(out).encode("utf-8"))
        return path

    def describe(self):
        land = sum(1 for y in range(self.height) for x in range(self.width) if self.is_land((x, y)))
        return "%d x %d: %d land cells, %d decorations, %d road cells, %s" % (
            self.width,
            self.height,
            land,
            len(self.decorations),
            len(self.road_cells),
            ", ".join("%d %s" % (len(v), k) for k, v in self.lists.items()),
        )


def in_each(place, realms, *args, **fields):
    """Places the same object once in every realm of a map for several players: `realms` lists (player colour,
    cell) pairs, and `place` is a Scenario method such as `ownable`, called with `args`, the cell and `fields`. An
    "owner" of True becomes the realm's own player. Returns where each one stands."""
    spots = []
    for colour, cell in realms:
        entry = dict(fields)
        if entry.get("owner") is True:
            entry["owner"] = colour
        spots.append(place(*args, cell, **entry))
    return spots


def _ways(entrance, castle):
    """The cells a hero enters a construction from: right of it, below it, and (not for a castle) diagonally."""
    x, y = entrance
    return [(x + 1, y), (x, y + 1)] + ([] if castle else [(x + 1, y + 1)])


def _weighted(choices, roll):
    """The (value, weight) pair that a roll in [0, 1) falls on."""
    total = sum(weight for _, weight in choices)
    roll *= total
    for value, weight in choices:
        roll -= weight
        if roll < 0:
            return value
    return choices[-1][0]


def _fields(entry):
    """Python keywords to the format's field names: starting_hero -> "starting hero"."""
    return {key.replace("_", " "): value for key, value in entry.items()}


def _write_whole(path, data):
    """Writes the file beside its old one and then puts it in its place, so a failed run leaves the old file."""
    handle, temporary = tempfile.mkstemp(dir=os.path.dirname(os.path.abspath(path)), prefix=".mapgen-")
    try:
        with os.fdopen(handle, "wb") as f:
            f.write(data)
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def _format(source):
    """One list entry a line, as the hand-written sources are laid out."""
    lines = ["{"]
    keys = list(source)
    for i, key in enumerate(keys):
        value = source[key]
        comma = "," if i + 1 < len(keys) else ""
        if isinstance(value, list):
            if not value:
                lines.append("  %s: []%s" % (json.dumps(key), comma))
                continue
            lines.append("  %s: [" % json.dumps(key))
            for j, entry in enumerate(value):
                lines.append("    %s%s" % (json.dumps(entry, ensure_ascii=False), "," if j + 1 < len(value) else ""))
            lines.append("  ]%s" % comma)
        else:
            lines.append("  %s: %s%s" % (json.dumps(key), json.dumps(value, ensure_ascii=False), comma))
    lines.append("}")
    return "\n".join(lines) + "\n"


def sketch(scenario):
    """A text picture of the map, one character a cell, for the author's terminal."""
    marks = {"castles": "C", "visitables": "V", "ownables": "M", "items": "i", "monsters": "m", "events": "e"}
    at = {}
    for section, mark in marks.items():
        for record in scenario.lists[section]:
            at[tuple(record["at"])] = mark
    rows = []
    for y in range(scenario.height):
        row = ""
        for x in range(scenario.width):
            cell = (x, y)
            if cell in at:
                row += at[cell]
            elif cell in scenario.closed:
                row += "+"
            elif not scenario.is_land(cell):
                row += "~"
            elif cell in scenario.road_cells:
                row += "="
            elif cell in scenario.covered:
                row += "#"
            else:
                row += scenario.terrain(cell)
        rows.append(row)
    return "\n".join(rows)


COLOURS = {
    "w": (40, 70, 120), "b": (220, 200, 140), "d": (140, 110, 70), "g": (80, 150, 60), "s": (70, 100, 80),
    "l": (170, 60, 30), "x": (90, 80, 70), "e": (230, 190, 110), "n": (235, 240, 245), "r": (200, 170, 100),
}
MARKS = {"castles": (255, 0, 255), "visitables": (0, 255, 255), "ownables": (255, 255, 0), "items": (255, 255, 255),
         "monsters": (255, 0, 0), "events": (255, 128, 0)}


def preview(scenario, path, scale=4):
    """A top-down picture of the map as a PPM file, `scale` pixels a cell: terrain colours, decorations darker,
    roads brown, objects in bright marks. `convert x.ppm -rotate 45 -resize 100%x50% x.png` turns it as the
    game shows the map."""
    marks = {}
    for section, colour in MARKS.items():
        for record in scenario.lists[section]:
            marks[tuple(record["at"])] = colour
    rows = []
    for y in range(scenario.height):
        row = []
        for x in range(scenario.width):
            cell = (x, y)
            colour = COLOURS[scenario.terrain(cell)] if scenario.is_land(cell) else COLOURS["w"]
            if cell in marks:
                colour = marks[cell]
            elif cell in scenario.closed:
                colour = (200, 0, 200)
            elif cell in scenario.road_cells:
                colour = (100, 60, 20) if scenario.road_cells[cell] != "river" else (60, 110, 200)
            elif cell in scenario.covered:
                colour = tuple(c // 2 for c in colour)
            row.append(colour)
        for _ in range(scale):
            rows.append(b"".join(bytes(c) * scale for c in row))
    header = b"P6 %d %d 255\n" % (scenario.width * scale, scenario.height * scale)
    _write_whole(path, header + b"".join(rows))


def finish(scenario, file_name):
    """Writes the source, and with --sketch or --preview FILE also shows the map to the author."""
    import sys

    path = scenario.write(file_name)
    print("%s: %s" % (os.path.relpath(path, REPO), scenario.describe()))
    if "--sketch" in sys.argv:
        print(sketch(scenario))
    if "--preview" in sys.argv:
        preview(scenario, sys.argv[sys.argv.index("--preview") + 1])
