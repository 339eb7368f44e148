"""Light, sky, fog and clouds of a level."""
import random

from common import r


def sun(spec):
    light = {"type": "Light", "lightType": "Directional", "color": spec["color"],
             "intensity": spec["intensity"]}
    return {"name": "Sun", "rotation": spec["rotation"], "components": [light]}


def render_settings(spec):
    """Sky gradient, hemisphere ambient light and distance fog, in the description's order."""
    settings = {"type": "RenderSettings"}
    settings.update(spec)
    return {"name": "RenderSettings", "components": [settings]}


def clouds(spec):
    """Clouds high at the sides of the view, alternating sides; half drift on the wind (a
    world velocity), half along their own heading."""
    out = []
    rng = random.Random(spec["seed"])
    z0, z1, step = spec["z"]
    for z in range(z0, z1, step):
        side = 1 if (z // step) % 2 else -1
        cloud = {"name": "Cloud",
                 "position": [r(side * rng.uniform(*spec["x"])), r(rng.uniform(*spec["y"])),
                              r(z + rng.uniform(-spec["jitter"], spec["jitter"]))],
                 "rotation": [0, r(rng.uniform(0, 360)), 0],
                 "scale": [r(rng.uniform(*spec["scale"]), 2)] * 3,
                 "components": [{"type": "MeshRenderer", "model": spec["model"],
                                 "material": spec.get("material", "glass"),
                                 "castShadows": False}]}
        if len(out) % 2:
            cloud["components"].append({"type": "MoveCam", "speed": spec["wind"]})
        else:
            cloud["components"].append({"type": "MoveForward", "speed": spec["drift"]})
        out.append(cloud)
    return {"name": "Clouds", "children": out}
