"""Light, sky, fog and clouds of a level."""
import random

from common import r


def sun(desc):
    light = {"type": "Light", "lightType": "Directional", "color": desc["color"],
             "intensity": desc["intensity"]}
    return {"name": "Sun", "rotation": desc["rotation"], "components": [light]}


def render_settings(desc):
    """Sky gradient, hemisphere ambient light and distance fog, in the description's order."""
    settings = {"type": "RenderSettings"}
    settings.update(desc)
    return {"name": "RenderSettings", "components": [settings]}


def clouds(desc):
    """Clouds high at the sides of the view, alternating sides; half drift on the wind (a
    world velocity), half along their own heading."""
    out = []
    rng = random.Random(desc["seed"])
    z0, z1, step = desc["z"]
    for z in range(z0, z1, step):
        side = 1 if (z // step) % 2 else -1
        cloud = {"name": "Cloud",
                 "position": [r(side * rng.uniform(*desc["x"])), r(rng.uniform(*desc["y"])),
                              r(z + rng.uniform(-desc["jitter"], desc["jitter"]))],
                 "rotation": [0, r(rng.uniform(0, 360)), 0],
                 "scale": [r(rng.uniform(*desc["scale"]), 2)] * 3,
                 "components": [{"type": "MeshRenderer", "model": desc["model"],
                                 "material": desc.get("material", "glass"),
                                 "castShadows": False}]}
        if len(out) % 2:
            cloud["components"].append({"type": "MoveCam", "speed": desc["wind"]})
        else:
            cloud["components"].append({"type": "MoveForward", "speed": desc["drift"]})
        out.append(cloud)
    return {"name": "Clouds", "children": out}
