"""The reflective water of a level: rivers, lakes and the sea as water objects.

The ground of a level is flat, so water cannot lie in a dug bed: it lies a little above the
ground, `LEVEL` units up, between banks that rise above it (`channel` makes their models). The
painted bed under the surface is what the refraction shows, the banks crossing the surface get
the shore's foam, and whatever stands above it (trees, bridges, the aircraft) shows mirrored.

A layout feature joins a surface with a `water` entry, {"surface": NAME, ...}: `river_across`
and `river_along` lay a ribbon `width` wide along their pieces (`length` long, `end_length` at
the end bends), `water_side` one rectangle per step from `edge` beyond its line out to the
patches' far side, and an `objects` item a rectangle (`rect`: x0, x1, z0, z1) or a disc
(`radius`, `scale`) at the item. The level's `scenery_water` entry names its surfaces (a sea
level's one open sea is its `water` entry instead, seas.py):

    "scenery_water": {"surfaces": [{"name": "Water", "material": "shallow_water", "y": 0.2}]}

Each surface is one object from `templates/water.json` drawing one model of all its pieces
(`levelN_water_NAME`, or the built-in plane when it is one rectangle): one mirror plane, one
pair of pictures, made while it is in view and dropped when it leaves. Its twin from `templates/water_simple.json`, with the plain material,
waits inactive under "WaterSimple", which the level controller shows instead at the two lower
quality steps; it switches off the objects named "Water" and "Ripple_water", so those are the
two names a surface may take. Each surface draws with its own copy of its material, so
surfaces at different heights seen together each show their own pictures.
"""
import math

from common import r

LEVEL = 0.2  # the surface above the ground, unless a surface says otherwise
NAMES = ("Water", "Ripple_water")  # what the level controller switches off for the plain water
PLAIN = "shallow_water_simple"
PLAIN_ID = "plainWater"
# The scenery away from the water is drawn on this layer (terrain.py), which the surfaces'
# refraction does not draw: it lies above the water or beside it, never seen through it.
DRY_LAND = "DryLand"
DRY_LAND_LAYER = 17  # its number in assets/layers.json
UNDER_LAYERS = ~(1 << DRY_LAND_LAYER)  # every layer but that one (a signed 32-bit mask)
NEAR = 3.0  # how near the water a scenery model's place must be to count as wet


class Pieces:
    """The pieces of each named surface, in world coordinates, gathered from the layout."""

    def __init__(self):
        self.parts = {}

    def _add(self, desc, part):
        self.parts.setdefault(desc["surface"], []).append(part)

    def strip(self, desc, x, z, yaw, length):
        """A piece of ribbon centred at (x, z), turned by `yaw` about y."""
        part = {"shape": "plane", "size": [r(desc["width"], 3), 0, r(length, 3)],
                "position": [r(x, 3), 0, r(z, 3)]}
        if yaw:
            part["rotation"] = [0, r(yaw, 2), 0]
        self._add(desc, part)

    def rect(self, desc, x0, x1, z0, z1):
        self._add(desc, {"shape": "plane", "size": [r(x1 - x0, 3), 0, r(z1 - z0, 3)],
                         "position": [r((x0 + x1) / 2, 3), 0, r((z0 + z1) / 2, 3)]})

    def disc(self, desc, x, z):
        part = {"shape": "cylinder", "radius": desc["radius"], "height": 0.002,
                "segments": desc.get("segments", 16), "position": [r(x, 3), -0.001, r(z, 3)]}
        if "scale" in desc:
            part["scale"] = desc["scale"]
        self._add(desc, part)

    def wet(self, part):
        """Whether a scenery part belongs with the water (terrain.stretches): a model placed
        within `NEAR` of it, a ground piece overlapping it."""
        return self.touches(part, NEAR if part["shape"] == "model" else 0.5)

    def touches(self, part, margin):
        """Whether a scenery part (world coordinates) lies within `margin` of any piece, on
        the ground plan: what may show through the water, or cross its surface."""
        x, z = part["position"][0], part["position"][2]
        if part["shape"] in ("plane", "box"):
            hx, hz = part["size"][0] / 2, part["size"][2] / 2
        elif part["shape"] == "cylinder":
            k = max(part.get("scale", [1, 1, 1])[0], part.get("scale", [1, 1, 1])[2])
            hx = hz = part["radius"] * k
        else:
            hx = hz = 0
        for pieces in self.parts.values():
            for p in pieces:
                px, pz = p["position"][0], p["position"][2]
                if p["shape"] == "cylinder":
                    k = max(p.get("scale", [1, 1, 1])[0], p.get("scale", [1, 1, 1])[2])
                    ax = az = p["radius"] * k
                else:
                    # A turned strip's box on the plan.
                    a = math.radians(p.get("rotation", [0, 0, 0])[1])
                    w, l = p["size"][0] / 2, p["size"][2] / 2
                    ax = abs(math.cos(a)) * w + abs(math.sin(a)) * l
                    az = abs(math.sin(a)) * w + abs(math.cos(a)) * l
                if abs(x - px) <= hx + ax + margin and abs(z - pz) <= hz + az + margin:
                    return True
        return False

    # --- from the layout features ------------------------------------------------------

    def across(self, f):
        """A straight river across the run: one ribbon from the first tile's edge to the last's."""
        desc = f["water"]
        xs = list(range(*f["x"]))
        half = desc.get("tile", 10) / 2
        self.strip(desc, (xs[0] + xs[-1]) / 2, f["z"], 90, xs[-1] - xs[0] + 2 * half)

    def along_piece(self, f, x, z, yaw, end=False):
        desc = f["water"]
        length = desc.get("end_length" if end else "length", f["step"])
        self.strip(desc, x, z, yaw, length)

    def side(self, f, line, z, step):
        """One step of open water beside a line: from `edge` beyond the line (the nearest the
        line comes within the step, so the banks hide the corner) out to the far side."""
        desc = f["water"]
        s = f.get("side", 1)
        near = [line(z + t * step / 2) for t in (-1, 0, 1)]
        x0 = (min(near) if s > 0 else max(near)) + s * desc.get("edge", f["start"])
        x1 = line(z) + s * (f["start"] + f["width"] * f["count"] + desc.get("beyond", 0))
        self.rect(desc, min(x0, x1), max(x0, x1), z - step / 2, z + step / 2)

    def item(self, item, x):
        desc = item["water"]
        if "rect" in desc:
            self.rect(desc, *desc["rect"])
        else:
            self.disc(desc, x, item["z"])


def objects(out, level, desc, pieces):
    """Writes each surface's model and returns the scene's water objects: the reflective
    surfaces and the inactive group of their plain twins (none without water)."""
    prefix = f"level{level}_water_"
    out.remove("models", prefix)
    if not desc:
        return []
    shown, plain = [], []
    for s in desc["surfaces"]:
        name = s["name"]
        if name not in NAMES:
            raise ValueError(f"level {level}: a water surface is named {name!r}, not one of "
                             f"{', '.join(NAMES)} (the names the level controller switches)")
        parts = pieces.parts.get(name)
        if not parts:
            raise ValueError(f"level {level}: no layout feature lays water {name!r}")
        # The object stands amid its pieces, on the surface: its place and up axis are the
        # mirror plane.
        xs = [p["position"][0] for p in parts]
        zs = [p["position"][2] for p in parts]
        cx, cz = r((min(xs) + max(xs)) / 2), r((min(zs) + max(zs)) / 2)
        for p in parts:
            p["position"] = [r(p["position"][0] - cx, 3), p["position"][1],
                             r(p["position"][2] - cz, 3)]
        pose = {"position": [cx, s.get("y", LEVEL), cz]}
        if len(parts) == 1 and parts[0]["shape"] == "plane":
            # One rectangle is the built-in plane (10 x 10), scaled and turned.
            part = parts[0]
            model = "#plane"
            pose["position"] = [r(cx + part["position"][0]), pose["position"][1],
                                r(cz + part["position"][2])]
            if "rotation" in part:
                pose["rotation"] = part["rotation"]
            pose["scale"] = [r(part["size"][0] / 10, 4), 1, r(part["size"][2] / 10, 4)]
        else:
            model = f"{prefix}{name.lower()}"
            out.write(f"models/{model}.json", {
                "comment": f"Level {level}'s water surface {name!r}, written by the level kit "
                           "(tools/levels/water.py).",
                "parts": parts})
        sun = {"type": "WaterSpecular", "directionalLight": "#sun"}
        # Nothing of the dry land shows through the water: the refraction leaves it out.
        under = {"type": "RenderRefraction", "renderLayers": UNDER_LAYERS}
        shown.append(dict({"name": name, "template": "templates/water.json"}, **pose,
                          components=[{"type": "MeshRenderer", "model": model,
                                       "material": s["material"]}, under, sun]))
        plain.append(dict({"name": f"Plain{name}", "template": "templates/water_simple.json",
                           "active": True}, **pose,
                          components=[{"type": "MeshRenderer", "model": model,
                                       "material": s.get("plain", PLAIN)}, dict(sun)]))
    return shown + [{"name": "WaterSimple", "id": PLAIN_ID, "active": False, "children": plain}]


def gameplay_fields(desc):
    """The level controller's plain water, when the level has water."""
    return {"waterSimple": f"#{PLAIN_ID}"} if desc else {}


# --- the banks ---------------------------------------------------------------------------

def channel(length, bed, top, out, rise, bed_color, bank_color, outer_color=None, bed_y=0.02):
    """A straight piece of river bed along z, `length` long: a bed `bed` wide each side of
    the middle, banks sloping up to `rise` at `top` from the middle and down to the ground at
    `out`. Water at `LEVEL` (below `rise`) reaches its banks between where the inner slope
    crosses it and `top`; a ribbon of that half width sits in its banks."""
    parts = [{"shape": "box", "size": [r(2 * top, 3), bed_y, r(length, 3)],
              "position": [0, r(bed_y / 2, 3), 0], "color": bed_color}]
    inner = top - bed
    parts.append({"shape": "wedge", "size": [r(length, 3), r(rise, 3), r(inner, 3)],
                  "position": [r(bed + inner / 2, 3), r(rise / 2, 3), 0],
                  "rotation": [0, -90, 0], "color": bank_color, "mirrorX": True})
    if out > top:
        outer = out - top
        parts.append({"shape": "wedge", "size": [r(length, 3), r(rise, 3), r(outer, 3)],
                      "position": [r(top + outer / 2, 3), r(rise / 2, 3), 0],
                      "rotation": [0, 90, 0], "color": outer_color or bank_color,
                      "topColor": outer_color or bank_color, "mirrorX": True})
    return parts


def shore(length, land, top, sea, rise, land_color, sand_color):
    """A straight piece of beach along z, the land at −x and the sea at +x: sand rising from
    the ground at `land` to `rise` at `top`, then sloping down under the water to the sea bed
    at `sea`. The waterline lies where the seaward slope crosses `LEVEL`."""
    up, down = top - land, sea - top
    return [
        {"shape": "wedge", "size": [r(length, 3), r(rise, 3), r(up, 3)],
         "position": [r(land + up / 2, 3), r(rise / 2, 3), 0], "rotation": [0, -90, 0],
         "color": land_color},
        {"shape": "wedge", "size": [r(length, 3), r(rise, 3), r(down, 3)],
         "position": [r(top + down / 2, 3), r(rise / 2, 3), 0], "rotation": [0, 90, 0],
         "color": sand_color},
    ]


def bowl(radius, rim, out, rise, bank_color, bed_color, outer_color=None, segments=12):
    """A round pool's bed and banks: a bed of `radius`, banks rising from its edge to `rise`
    at `rim` and falling to the ground at `out`, each ring in `segments` sloping pieces.
    Water reaches the banks between where the inner ring crosses `LEVEL` and `rim`."""
    parts = [{"shape": "cylinder", "radius": r(rim, 3), "height": 0.02, "segments": segments,
              "position": [0, 0.01, 0], "color": bed_color}]
    for a0, a1, inward, color in ((radius, rim, True, bank_color),
                                  (rim, out, False, outer_color or bank_color)):
        mid, width = (a0 + a1) / 2, a1 - a0
        # Each piece as long as its ring's outer chord, so neighbours close.
        chord = 2 * max(a0, a1) * math.tan(math.pi / segments) * 1.02
        for k in range(segments):
            a = 2 * math.pi * k / segments
            # A wedge falls along its own +z: inward pieces turn it towards the middle.
            yaw = math.degrees(a) + (180 if inward else 0)
            parts.append({"shape": "wedge", "size": [r(chord, 3), r(rise, 3), r(width, 3)],
                          "position": [r(math.sin(a) * mid, 3), r(rise / 2, 3),
                                       r(math.cos(a) * mid, 3)],
                          "rotation": [0, r(yaw, 2), 0], "color": color})
    return parts
