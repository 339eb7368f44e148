"""The ground of a level: tiles, patches, the solid floor, and the merging of all the scenery
into one model per stretch.

Nothing in the scenery moves and none of it has a collider, so each stretch of the level
(`chunk` units along z) is merged into one model: the whole ground draws and culls as a few
dozen renderers however richly it is furnished. The ground is tiled rather than one sheet
because fog is worked out per vertex: a sheet with far-off corners would be fogged all over.
"""
import random

from common import r


def tiles(desc):
    """The ground sheet as square tiles, each with the colour of its strip of the run (a
    `strips` entry [z, colour] colours the tiles from that z on: sand, then sea, then snow)."""
    out = []
    t = desc["tile"]
    for z in range(desc["z"][0], desc["z"][1], t):
        for x in range(desc["x"][0], desc["x"][1], t):
            color, y = desc["color"], -0.01
            for z0, c in desc.get("strips", []):
                if z >= z0:
                    color = c
            # A band [x0, x1, colour] recolours the tiles across; a fourth entry lowers them
            # (a seabed well under the water's surface).
            for band in desc.get("bands", []):
                if band[0] <= x < band[1]:
                    color = band[2]
                    y = band[3] if len(band) > 3 else -0.01
            out.append((z, {"shape": "plane", "size": [t, 0, t], "position": [x, y, z],
                            "color": color}))
    return out


def patches(desc, lines):
    """Patches a shade lighter or darker that break up the ground, each at its own height so
    that overlapping patches never fight for the same depth. `avoid` keeps them off water: a
    patch whose centre lies within `half` of a line (or beyond it, on its `side`) is left out,
    after its numbers are drawn, so the others stay where they are."""
    out = []
    rng = random.Random(desc["seed"])
    for i in range(desc["count"]):
        x, z = rng.uniform(*desc["x"]), rng.uniform(*desc["z"])
        radius = rng.uniform(*desc["radius"])
        stretch = rng.uniform(*desc["stretch"])
        turn = rng.uniform(0, 360)
        color = rng.choice(desc["colors"])
        if any(_on_water(a, lines, x, z, radius) for a in desc.get("avoid", [])):
            continue
        out.append((z, {"shape": "cylinder", "radius": radius, "height": 0.01, "segments": 7,
                        "scale": [1, 1, stretch], "rotation": [0, turn, 0],
                        "position": [r(x), r(desc.get("y", 0.0) + 0.0005 * i, 4), r(z)],
                        "color": color}))
    return out


def _on_water(avoid, lines, x, z, radius):
    lx = lines[avoid["line"]](z)
    if "side" in avoid:  # the water lies beyond the line on that side
        return (x - lx) * avoid["side"] > -(avoid.get("half", 0) + radius)
    return abs(x - lx) < avoid["half"] + radius


def stretches(out, level, desc, ground_parts, items, wet=None, dry_layer=None):
    """Writes the stretch models `levelN_chunk_NN` and returns the objects that draw them.

    `wet`, for a level whose scenery lays water (water.py): a test of a part in world
    coordinates. Each stretch is then two models: what the test passes (the beds, banks, the
    ground and whatever stands by or in the water), `levelN_chunk_NN_wet`, and the rest on
    `dry_layer`, which the water's refraction does not draw, so its picture costs by the water's surroundings
    rather than by the whole view."""
    size, start = desc["size"], desc["from"]
    parts = {}

    def add(z, part):
        parts.setdefault(int((z - start) // size), []).append(part)

    for z, part in ground_parts:
        add(z, part)
    for item in items:
        pos = item["position"]
        part = {"shape": "model", "model": item["components"][0]["model"], "position": pos}
        if "rotation" in item:
            part["rotation"] = item["rotation"]
        if "scale" in item:
            part["scale"] = item["scale"]
        add(pos[2], part)
    if wet is not None:
        wet = {i: [wet(p) for p in ps] for i, ps in parts.items()}
    prefix = f"level{level}_chunk_"
    out.remove("models", prefix)
    objects = []
    for index in sorted(parts):
        z0 = start + index * size
        for part in parts[index]:
            part["position"] = [part["position"][0], part["position"][1],
                                r(part["position"][2] - z0)]
        name = f"{prefix}{index:02d}"
        if wet is None:
            groups = [(name, f"Stretch{index:02d}", None, parts[index])]
        else:
            near = [p for p, w in zip(parts[index], wet[index]) if w]
            away = [p for p, w in zip(parts[index], wet[index]) if not w]
            groups = [(name, f"Stretch{index:02d}", dry_layer, away),
                      (f"{name}_wet", f"Stretch{index:02d}Wet", None, near)]
        for model, obj_name, layer, group in groups:
            if not group:
                continue
            out.write(f"models/{model}.json", {
                "comment": f"Level {level} scenery from z {z0:g} to {z0 + size:g}, written by "
                           "the level kit (tools/levels/).",
                "parts": group})
            o = {"name": obj_name, "position": [0, 0, z0],
                 "components": [{"type": "MeshRenderer", "model": model}]}
            if layer:
                o["layer"] = layer
            objects.append(o)
    return objects


def floor(desc):
    """The solid floor under the whole run: bombs go off on it and falling props land on it.
    Its layer touches neither the bounds nor the vehicle."""
    return {"name": "Ground", "id": "ground", "layer": "Ground", "position": desc["position"],
            "components": [{"type": "BoxCollider", "size": desc["size"]}]}
