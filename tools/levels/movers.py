"""Scenery movers: the small motions that make a level's ground live (docs/scenes.md).

Each entry of a level's `movers` is one object; `kind` picks how it moves:
- `spinner`: a base with one part turned by `RotateAnimation` (radar dishes, windmill sails,
  cranes, pumpjacks, searchlights); the presets below name the usual ones, and an entry may
  set or override any of their fields;
- `rotor`: a base with a part spun by `RotateSelf` at 1000°/s (a parked helicopter);
- `driver`: a vehicle driving along its heading with `MoveForward` (lorries on cross roads,
  boats, trains), timed by `t` to cross the view while its road is in it;
- `drifter`: a model drifting by a world velocity with `MoveCam`;
- `dropper`: a body that falls and is dropped in again by `RespawnController` each time it
  lands on the floor (supply crates under parachutes);
- `smoke`: a looping particle plume (chimneys, cooling towers);
- `prop`: a still model with a glowing part of its own (street lamps), kept apart from the
  merged scenery because its part is drawn unlit;
- `flash`: lightning inside a cloud: a big soft spot of light that flickers once or twice
  every `every` seconds (a looping particle burst), drawn additive so the cloud seems lit from
  within.
Spinners, rotors, props and any entry with `clear` keep their own ground free of scenery.
"""
from common import r

PRESETS = {
    "radar": {"kind": "spinner", "name": "Radar", "base": "level1_radar_base", "part": "Dish",
              "id": "radar{i}dish", "model": "level1_radar_dish", "at": [0, 2.45, 0]},
    # the hub's up axis points at the view, so the sails turn face-on
    "windmill": {"kind": "spinner", "name": "Windmill", "base": "level1_windmill",
                 "part": "Sails", "id": "mill{i}sails", "model": "level1_windmill_sails",
                 "at": [0, 3.4, -0.75], "turn": [-90, 0, 0]},
    "helicopter": {"kind": "rotor", "name": "Helicopter", "base": "level1_helicopter",
                   "part": "Rotor", "model": "level1_rotor", "at": [0, 1.25, 0.3]},
    "lorry": {"kind": "driver", "name": "Lorry", "model": "level1_truck", "speed": 2.2},
    "supply_drop": {"kind": "dropper", "name": "SupplyDrop", "model": "level1_supply_crate",
                    "size": [0.8, 0.6, 0.8], "drag": 2.5},
}


def spinner(i, m):
    pid = m["id"].format(i=i)
    o = {"name": f"{m['name']}{i}", "position": [m["x"], m.get("y", 0), m["z"]]}
    if "yaw" in m:
        o["rotation"] = [0, m["yaw"], 0]
    if "scale" in m:
        o["scale"] = [m["scale"]] * 3
    spin = {"type": "RotateAnimation", "objects": ["#" + pid], "time": m["speed"]}
    if "direction" in m:
        spin["direction"] = m["direction"]
    o["components"] = [{"type": "MeshRenderer", "model": m["base"]}, spin]
    part = {"name": m["part"], "id": pid, "position": m["at"]}
    if "turn" in m:
        part["rotation"] = m["turn"]
    part["components"] = [renderer(m["model"], m.get("material"))]
    o["children"] = [part]
    return o


def renderer(model, material=None):
    """A part's renderer; glowing parts (flames, lamps) take the unlit, additive "glow"."""
    c = {"type": "MeshRenderer", "model": model}
    if material:
        c.update(material=material, castShadows=False)
    return c


def rotor(i, m):
    return {"name": m["name"] if m.get("single", True) else f"{m['name']}{i}",
            "position": [m["x"], m.get("y", 0), m["z"]], "rotation": [0, m["yaw"], 0],
            "components": [{"type": "MeshRenderer", "model": m["base"]}],
            "children": [{"name": m["part"], "position": m["at"],
                          "components": [renderer(m["model"], m.get("material")),
                                         {"type": "RotateSelf"}]}]}


def driver(i, m):
    """Drives across the run at `road` (a z), in `direction` +1 (to +x) or -1, placed so that
    it crosses the middle of the view about when the view reaches its road at `t` seconds;
    with `x` and `yaw` it starts where it is told and drives its own heading instead."""
    speed = m["speed"]
    if "road" in m:
        direction = m["direction"]
        x = -direction * speed * m["t"] * 0.15 - direction * 6
        pos = [r(x), m.get("y", 0.02), m["road"] + m.get("lane", 0.55) * direction]
        yaw = 90 * direction
    else:
        pos = [m["x"], m.get("y", 0.02), m["z"]]
        yaw = m["yaw"]
    return {"name": f"{m['name']}{i}", "position": pos, "rotation": [0, yaw, 0],
            "components": [{"type": "MeshRenderer", "model": m["model"]},
                           {"type": "MoveForward", "speed": speed}]}


def drifter(i, m):
    return {"name": f"{m['name']}{i}", "position": [m["x"], m.get("y", 0), m["z"]],
            "rotation": [0, m.get("yaw", 0), 0],
            "components": [{"type": "MeshRenderer", "model": m["model"]},
                           {"type": "MoveCam", "speed": m["velocity"]}]}


def dropper(i, m):
    """Falls under drag and lands on the floor, which drops it in again: from `height` up to
    `top`, at x from `x` over `width`, z from `z` over `depth` (each the i-th of its kind a
    little higher and further on)."""
    k = i - 1
    return {"name": f"{m['name']}{i}", "layer": "Ground", "position": m.get("start", [0, 12, 230]),
            "components": [
                {"type": "Rigidbody", "mass": 1, "drag": m["drag"], "freezeRotation": True},
                {"type": "BoxCollider", "size": m["size"]},
                {"type": "MeshRenderer", "model": m["model"]},
                {"type": "RespawnController", "StartingMinHeight": m["height"] + k,
                 "StartingMaxHeight": m["top"],
                 "StartingRange": [m["x"], m["z"] + m["step"] * k, m["width"], m["depth"]],
                 "RespawnCollider": "#ground"}]}


def smoke(i, m):
    """Smoke rising from a chimney or a cooling tower (a looping particle effect)."""
    return {"name": f"{m['name']}{i}", "position": [m["x"], m["y"], m["z"]],
            "rotation": [-90, 0, 0],
            "components": [{"type": "ParticleSystem", "emissionRate": m.get("rate", 6),
                            "startLifetime": [2.5, 3.5], "startSpeed": m.get("rise", [0.8, 1.2]),
                            "startSize": m.get("size", [0.6, 0.9]),
                            "sizeOverLife": [1.0, 2.2, 3.2], "worldSpace": True,
                            "colorOverLife": m.get("colors", ["#c8ccd2a0", "#9aa0a870",
                                                              "#80868e00"]),
                            "shape": "Cone", "angle": 12, "radius": m.get("radius", 0.3),
                            "blend": "Alpha"}]}


def prop(i, m):
    """A still object with a glowing part of its own (a lamp): not merged with the scenery,
    because its part is drawn unlit."""
    return {"name": f"{m['name']}{i}", "position": [m["x"], m.get("y", 0), m["z"]],
            "rotation": [0, m.get("yaw", 0), 0],
            "components": [{"type": "MeshRenderer", "model": m["base"]}],
            "children": [{"name": m["part"], "components": [renderer(m["model"], "glow")]}]}


def flash(i, m):
    """Lightning in a cloud: every `every` seconds, at `at` into the cycle, one bright flash
    and a weaker one just after; each a soft additive spot `size` across that lives a tenth
    of a second or two."""
    at, every = m.get("at", 0.5), m["every"]
    bursts = [[r(at, 2), 1], [r(at + 0.12, 2), 1]]
    return {"name": f"{m['name']}{i}", "position": [m["x"], m["y"], m["z"]],
            "components": [{"type": "ParticleSystem", "looping": True, "duration": every,
                            "emissionRate": 0, "bursts": bursts,
                            "startLifetime": m.get("life", [0.08, 0.2]), "startSpeed": [0, 0],
                            "startSize": m.get("size", [16, 26]),
                            "colorOverLife": m.get("colors", ["#f0f4ffff", "#a8b8ff00"]),
                            "shape": "Sphere", "radius": m.get("radius", 1.5),
                            "worldSpace": True, "blend": "Additive"}]}


BUILDERS = {"spinner": spinner, "smoke": smoke, "prop": prop, "rotor": rotor, "driver": driver, "drifter": drifter,
            "dropper": dropper, "flash": flash}


def movers(entries):
    """The movers' objects and the spots (x, z) whose ground they keep clear."""
    objects, clear = [], []
    counts = {}
    for entry in entries:
        m = dict(PRESETS.get(entry["kind"], {}))
        m.update(entry)
        if entry["kind"] in PRESETS:
            m["kind"] = PRESETS[entry["kind"]]["kind"]
        name = m["name"]
        repeat = m.pop("count", 1)
        for _ in range(repeat):
            counts[name] = counts.get(name, 0) + 1
            objects.append(BUILDERS[m["kind"]](counts[name], m))
        if m["kind"] in ("spinner", "rotor", "prop") or m.get("clear"):
            clear.append((m["x"], m["z"]))
    return objects, clear
