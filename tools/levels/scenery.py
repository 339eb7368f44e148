"""Scenery sets: the ground features and the furnishing of a level, laid out from its description.

A level's scenery comes in two lists. `layout` holds what has a fixed place (rivers, roads, the
objects of an airfield or a harbour); each feature may keep ground clear of what comes later.
Then the ground enemies are moved sideways off roads and water and their ground is kept clear,
and so are the movers' spots. `furnishing` then fills what is left, in order, from the level's
one seeded random stream: hills, fields, woods, villages, traffic, bushes. An unchanged
description draws the same numbers and writes the same scenery.

Lines (`lines` in the description) are centre lines x(z) that features share: a road with bends
(`points`, straight between them and level beyond the ends) or a river's meander (`sine`).
Wherever a feature takes an x, it may name a line instead: {"line": "road"}.
"""
import math

import water
from common import obj


class Line:
    def __init__(self, desc):
        self.desc = desc

    def __call__(self, z):
        s = self.desc
        if "sine" in s:
            w = s["sine"]
            return w["x"] + w["amplitude"] * math.sin((z - w["phase"]) / w["period"] * math.pi * 2)
        pts = s["points"]  # [[z, x], ...], z rising
        if z <= pts[0][0]:
            return pts[0][1]
        for (z0, x0), (z1, x1) in zip(pts, pts[1:]):
            if z < z1:
                return x0 + (x1 - x0) * (z - z0) / (z1 - z0)
        return pts[-1][1]


def span(s):
    """A [from, to, step] entry as a range."""
    return range(s[0], s[1], s[2])


class Ground:
    """The scenery items of a level and the ground kept clear so far."""

    def __init__(self, lines, rng):
        self.lines = {name: Line(desc) for name, desc in lines.items()}
        self.rng = rng
        self.items = []
        self.blocked = []  # (x0, x1, z0, z1) kept free of whatever is placed later
        self.water = water.Pieces()  # the reflective surfaces the features lay (water.py)

    def x_of(self, x, z):
        if isinstance(x, dict):
            return self.lines[x["line"]](z) + x.get("dx", 0)
        return x

    def add(self, name, model, pos, **kw):
        self.items.append(obj(name, model, pos, **kw))

    def clear(self, x0, x1, z0, z1):
        self.blocked.append((x0, x1, z0, z1))

    def free(self, x, z, pad=0.0):
        for (x0, x1, z0, z1) in self.blocked:
            if x0 - pad <= x <= x1 + pad and z0 - pad <= z <= z1 + pad:
                return False
        return True

    def pick(self, choice):
        """A model name, or {"model": a, "chance": p, "otherwise": b}: a with probability p."""
        if isinstance(choice, str):
            return choice
        return choice["model"] if self.rng.random() < choice["chance"] else choice["otherwise"]

    def place_targets(self, targets, pad, clear):
        """Moves each ground enemy (x, z) sideways to the nearest clear spot and keeps the
        ground about it clear; returns where each ended up."""
        placed = []
        for (tx, tz) in targets:
            for dx in sorted((k * 0.25 for k in range(-24, 25)), key=abs):
                if self.free(tx + dx, tz, pad):
                    tx += dx
                    break
            placed.append((tx, tz))
            self.clear(tx - clear, tx + clear, tz - clear, tz + clear)
        return placed

    def keep_clear(self, spots, half):
        for (x, z) in spots:
            self.clear(x - half, x + half, z - half, z + half)

    # --- layout features ------------------------------------------------------------------

    def river_across(self, f):
        """A straight river across the run at one z, tile by tile along x."""
        for x in span(f["x"]):
            self.add("River", f["model"], (x, 0, f["z"]), rot=(0, 90, 0))
        if "water" in f:
            self.water.across(f)
        self.clear(*f["clear"])

    def river_along(self, f):
        """A river along a line, in short pieces turned to follow it, with a joint at each
        piece so the bends close; a bend piece at each end leads it out of the picture."""
        line = self.lines[f["line"]]
        step = f["step"]
        half_x, half_z = f["clear"]
        z = float(f["from"])
        while z < f["to"]:
            x0, x1 = line(z), line(z + step)
            yaw = math.degrees(math.atan2(x1 - x0, step))
            # `centred`: each piece on its own stretch of the line rather than starting at a
            # bend, so raised banks meet their neighbours without steps.
            px, pz = ((x0 + x1) / 2, z + step / 2) if f.get("centred") else (x0, z)
            self.add("River", f["model"], (px, 0, pz), rot=(0, yaw, 0),
                     scale=tuple(f["scale"]) if "scale" in f else None)
            if "joint" in f:
                self.add("River", f["joint"], (x0, 0, z))
            if "water" in f:
                self.water.along_piece(f, px, pz, yaw)
            self.clear(x0 - half_x, x0 + half_x, z - half_z, z + half_z)
            z += step
        for zz, yaw in f.get("ends", []):
            self.add("River", f["model"], (line(zz) + f["end_dx"], 0, zz), rot=(0, yaw, 0))
            if "water" in f:
                self.water.along_piece(f, line(zz) + f["end_dx"], zz, yaw, end=True)

    def road(self, f):
        """A road along a line: a tile every `tile` units where it runs straight and every
        `step` where it bends; its width is kept clear all the way."""
        line = self.lines[f["line"]]
        step, half = f["step"], f["step"] / 2
        for z in span([f["from"], f["to"], step]):
            x0, x1 = line(z - half), line(z + half)
            yaw = math.degrees(math.atan2(x1 - x0, step))
            if z % f["tile"] == 0 or yaw != 0:
                self.add("Road", f["model"], (line(z), 0, z), rot=(0, yaw, 0) if yaw else None)
            rx = line(z)
            self.clear(rx - f["clear"], rx + f["clear"], z - step, z + step)

    def cross_roads(self, f):
        """Roads across the run, from the kerbs of a main road out to both sides."""
        line = self.lines[f["line"]]
        for cz in f["at"]:
            main = line(cz)
            for k in range(f["tiles"]):
                for side in (-1, 1):
                    x = main + side * (f["kerb"] + f["tile"] / 2 + f["tile"] * k)
                    self.add("Road", f["model"], (x, 0, cz), rot=(0, 90, 0))
            self.clear(-60, 60, cz - f["clear"], cz + f["clear"])

    def water_side(self, f):
        """Open water on one side of a line (the sea beyond a coast, a lake below a dam), in
        patches `width` wide and `step` long, `count` of them outward from `start` beyond the
        line; the first `near` use `model`, the rest `far`. Patches rather than one sheet
        because fog is worked out per vertex. The water's ground is kept clear."""
        line = self.lines[f["line"]]
        side, step, width, count = f.get("side", 1), f["step"], f["width"], f["count"]
        for z in span([f["from"], f["to"], step]):
            x0 = line(z) + side * f["start"]
            for k in range(count):
                model = f["model"] if k < f.get("near", count) else f["far"]
                self.add("Water", model, (x0 + side * (width * k + width / 2), 0, z))
            x1 = x0 + side * width * count
            if "water" in f:
                self.water.side(f, line, z, step)
            self.clear(min(x0, x1), max(x0, x1), z - step / 2, z + step / 2)

    def objects(self, f):
        """Objects with fixed places: bridges, an airfield's runway and hangars, a harbour."""
        for item in f["items"]:
            x = self.x_of(item["x"], item["z"])
            kw = {}
            if "rot" in item:
                kw["rot"] = tuple(item["rot"])
            if "scale" in item:
                kw["scale"] = (tuple(item["scale"]) if isinstance(item["scale"], list)
                               else item["scale"])
            self.add(item.get("name", "Object"), item["model"], (x, item.get("y", 0), item["z"]),
                     **kw)
            if "water" in item:
                self.water.item(item, x)
            if "clear" in item:
                self.clear(*item["clear"])

    def row(self, f):
        """The same model repeated along a line or a straight x: a quay, a fence, a pipeline."""
        for z in span(f["z"]):
            x = self.x_of(f["x"], z)
            self.add(f.get("name", "Row"), f["model"], (x, f.get("y", 0), z),
                     rot=tuple(f["rot"]) if "rot" in f else None)
            if "clear" in f:
                self.clear(x - f["clear"][0], x + f["clear"][0], z - f["clear"][1],
                           z + f["clear"][1])

    # --- furnishing sets ------------------------------------------------------------------

    def edge_hills(self, f):
        """Hills along both edges of the view."""
        rng = self.rng
        lo, hi = f["scale"]
        for z in span(f["z"]):
            for side in (-1, 1):
                x = side * (f["inner"] + rng.uniform(0, f["spread"]))
                zz = z + rng.uniform(-f["jitter"], f["jitter"])
                self.add("Hill", self.pick(f["model"]), (x, 0, zz),
                         rot=(0, rng.uniform(0, 360), 0), scale=rng.uniform(lo, hi))

    def hills(self, f):
        """Single hills at given spots, where the ground is still free."""
        rng = self.rng
        lo, hi = f["scale"]
        for x0, z in f["at"]:
            x = x0 + rng.uniform(*f["jitter"])
            if self.free(x, z, f["pad"]):
                self.add("Hill", self.pick(f["model"]), (x, 0, z),
                         rot=(0, rng.uniform(0, 360), 0), scale=rng.uniform(lo, hi))
                cx, cz = f["clear"]
                self.clear(x - cx, x + cx, z - cz, z + cz)

    def fields(self, f):
        """Fields on a grid, some left as meadow, thinner in the stretches of `thin`, some
        with a hedge beside them."""
        rng = self.rng
        for z in span(f["z"]):
            for x in f["x"]:
                if not self.free(x, z, f["pad"]) or rng.random() < f["skip"]:
                    continue
                kind = rng.choice(f["kinds"])
                if kind is None:
                    continue
                if any(t["from"] <= z <= t["to"] and rng.random() < t["chance"]
                       for t in f.get("thin", [])):
                    continue
                self.add("Field", kind, (x, 0, z), rot=(0, rng.choice(f["turns"]), 0),
                         scale=tuple(f["scale"]))
                half = f["clear"]
                self.clear(x - half, x + half, z - half, z + half)
                hedge = f.get("hedge")
                if hedge and rng.random() < hedge["chance"]:
                    self.add("Hedge", hedge["model"], (x + hedge["dx"], 0, z))

    def plant(self, name, f, x, z):
        rng = self.rng
        model = self.pick(f["model"])
        lo, hi = f["scale"]
        self.add(name, model, (x, f.get("y", 0), z), rot=(0, rng.uniform(0, 360), 0),
                 scale=rng.uniform(lo, hi))

    def grove(self, f):
        """A wood: a jittered grid of trees, each spot planted by chance."""
        rng = self.rng
        j = f["jitter"]
        for z in span(f["z"]):
            for x in span(f["x"]):
                xx, zz = x + rng.uniform(-j, j), z + rng.uniform(-j, j)
                if self.free(xx, zz, f["pad"]) and rng.random() < f["density"]:
                    self.plant(f.get("name", "Tree"), f, xx, zz)

    def scatter(self, f):
        """`count` of one kind (trees, bushes, rocks) on free spots of a rectangle."""
        rng = self.rng
        count = 0
        while count < f["count"]:
            xx, zz = rng.uniform(*f["x"]), rng.uniform(*f["z"])
            if self.free(xx, zz, f["pad"]):
                self.plant(f.get("name", "Prop"), f, xx, zz)
                count += 1

    def villages(self, f):
        """Houses along a road about each village's centre, alternating sides."""
        rng = self.rng
        lo, hi = f["offset"]
        for cz in f["at"]:
            for i in range(f["houses"]):
                side = -1 if i % 2 else 1
                x = self.x_of(f["x"], cz) + side * rng.uniform(lo, hi)
                z = cz + rng.uniform(-f["spread"], f["spread"])
                if self.free(x, z, f["pad"]):
                    model = self.pick(f["model"])
                    self.add("House", model, (x, 0, z),
                             rot=(0, rng.choice(f["turns"]) + rng.uniform(-f["turn"], f["turn"]),
                                  0),
                             scale=rng.uniform(*f["scale"]))
                    cx, cz2 = f["clear"]
                    self.clear(x - cx, x + cx, z - cz2, z + cz2)

    def farms(self, f):
        """Single buildings at given spots, turned a little, where the ground is free."""
        rng = self.rng
        for (x, z) in f["at"]:
            if self.free(x, z, f.get("pad", 0.0)):
                self.add(f.get("name", "Farm"), self.pick(f["model"]), (x, 0, z),
                         rot=(0, rng.uniform(-f["turn"], f["turn"]), 0))
                half = f["clear"]
                self.clear(x - half, x + half, z - half, z + half)

    def strew(self, f):
        """`count` of one kind strewn without regard to what is there, at x from a line's
        offset range (foam on the sea, rocks in the surf, drifts of snow)."""
        rng = self.rng
        for _ in range(f["count"]):
            z = rng.uniform(*f["z"])
            x = self.x_of(f["x"], z) + f.get("side", 1) * rng.uniform(*f["offset"])
            self.plant(f.get("name", "Prop"), f, x, z)

    def traffic(self, f):
        """Cars and lorries parked in both lanes of a road."""
        rng = self.rng
        line = self.lines[f["line"]]
        for z in span(f["z"]):
            if any(a <= z <= b for a, b in f.get("skip", [])):
                continue
            main = line(z)
            lane = rng.choice((-1, 1))
            model = self.pick(f["model"])
            self.add("Car", model, (main + lane * f["lane"], f.get("y", 0.02),
                                    z + rng.uniform(-f["jitter"], f["jitter"])),
                     rot=(0, 0 if lane > 0 else 180, 0))


LAYOUT = {"river_across", "river_along", "water_side", "road", "cross_roads", "objects", "row"}
FURNISHING = {"edge_hills", "hills", "fields", "grove", "scatter", "strew", "villages", "farms",
              "traffic"}


def lay(ground, features, kinds):
    for f in features:
        if f["kind"] not in kinds:
            raise ValueError(f"unknown scenery feature {f['kind']!r}")
        getattr(ground, f["kind"])(f)
