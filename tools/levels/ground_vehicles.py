#!/usr/bin/env python3
"""The ground range's tanks (vehicles 3 and 4) and the sea range's gun boats (5 and 6), written
with every level by `build.py`.

    python3 tools/levels/ground_vehicles.py      prints the firepower per upgrade

Each vehicle in `ground_vehicles.json` lists its turrets, wheels, trails and six cannon sets,
one per upgrade level 0 to 5. A cannon sits on a turret (`"turret": id`, its muzzles turn with
it) or on the hull (`"turret": null`, firing ahead); muzzles are [x, y, z, yaw] in the turret's
or hull's frame. The level checker reads the firepower back from the templates.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import ground_models  # noqa: E402

BULLETS = {"bullet": ("templates/player_bullet.json", "shot", 0.3),
           "shell": ("templates/player_shell.json", "cannon_shot", 0.45),
           "missile": ("templates/player_missile.json", "missile", 0.4)}


def flash(big):
    return {"name": "Flash", "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.05,
         "emissionRate": 0, "bursts": [[0, 9 if big else 6]], "startLifetime": [0.05, 0.1],
         "startSpeed": [1, 3.5 if big else 2.5],
         "startSize": [0.3, 0.5] if big else [0.2, 0.32], "startColor": "#ffe48a",
         "shape": "Cone", "angle": 20, "radius": 0.03, "blend": "Additive"}]}


def particles(name, pos, kind):
    """Dust behind a tank's tracks or wheels, foam of a boat's wake or bow wave."""
    looks = {
        "dust": {"emissionRate": 14, "startLifetime": [0.6, 1.0], "startSpeed": [0.1, 0.35],
                 "startSize": [0.25, 0.45], "colorOverLife": ["#b59a74a0", "#b59a7400"],
                 "sizeOverLife": [1.0, 2.2]},
        "wake": {"emissionRate": 26, "startLifetime": [0.9, 1.4], "startSpeed": [0.05, 0.3],
                 "startSize": [0.22, 0.4], "colorOverLife": ["#ffffffd0", "#e8f4ff00"],
                 "sizeOverLife": [0.8, 2.6]},
        "spray": {"emissionRate": 12, "startLifetime": [0.3, 0.5], "startSpeed": [0.4, 0.9],
                  "startSize": [0.12, 0.22], "colorOverLife": ["#ffffffc0", "#ffffff00"]},
    }[kind]
    ps = {"type": "ParticleSystem", "worldSpace": True, "shape": "Sphere", "radius": 0.15,
          "blend": "Alpha"}
    ps.update(looks)
    return {"name": name, "position": pos, "components": [ps]}


def cannon(v, level, c):
    """The cannon object of set `level` and the muzzle group it fires from."""
    root = v["root"]
    bullet, sound, volume = BULLETS[c.get("kind", "bullet")]
    turret = c.get("turret")
    group = f"S{level}{c['name']}"
    holder = f"{root}/{v['turrets'][turret]['name']}" if turret is not None else root
    muzzles, positions, flashes = [], [], []
    for i, (x, y, z, yaw) in enumerate(c["muzzles"]):
        muzzles.append({"name": f"Muzzle{i}", "position": [x, y, z], "rotation": [0, yaw, 0],
                        "children": [flash(c.get("kind") == "shell")]})
        positions.append(f"{holder}/{group}/Muzzle{i}")
        flashes.append(f"{holder}/{group}/Muzzle{i}/Flash")
    gun = {"name": c["name"], "components": [
        {"type": "Cannon", "bulletPositions": positions, "flashes": flashes,
         "bulletTemplate": bullet, "power": c["power"], "startFireDelay": c.get("delay", 0.0),
         "fireRate": c["rate"], "bulletsInRow": c["rows"], "rowFireDelay": 0.08},
        {"type": "SoundSource", "sound": sound, "volume": volume}]}
    return gun, turret, {"name": group, "children": muzzles}


def vehicle(v, start):
    root = v["root"]
    turrets = [{"name": t["name"], "layer": "Player", "position": t["position"],
                "components": [{"type": "MeshRenderer", "model": t["model"]}], "children": []}
               for t in v["turrets"]]
    hull_groups, sets, holders = [], [], []
    for level, cannons in enumerate(v["sets"]):
        name = f"Guns{level}"
        guns = []
        for c in cannons:
            gun, turret, group = cannon(v, level, c)
            guns.append(gun)
            (turrets[turret]["children"] if turret is not None else hull_groups).append(group)
        sets.append({"name": name, "components": [
            {"type": "CannonHolder", "cannons": [f"{root}/{name}/{g['name']}" for g in guns]}],
            "children": guns})
        holders.append(f"{root}/{name}")

    wheels = v.get("wheels")
    controller = {"type": "LandController", "life": v["life"], "moveSpeed": v["moveSpeed"],
                  "rotationSpeed": v["rotationSpeed"], "vehicleType": v["type"],
                  "sparklesTemplate": "templates/sparks.json",
                  "explosionTemplate": "templates/explosion.json",
                  "cannonObjects": [f"{root}/{t['name']}" for t in v["turrets"]],
                  "rotateWheels": wheels is not None,
                  "cannonHolders": holders}
    children = [{"name": "Model", "layer": "Player",
                 "components": [{"type": "MeshRenderer", "model": v["model"]}]},
                {"name": "Grab", "tag": "Controls", "layer": "Controls",
                 "position": [0, v["box"][1] / 2, 0],
                 "components": [{"type": "BoxCollider", "size": v["grab"], "isTrigger": True}]}]
    if wheels:
        for side, x in (("WheelFL", -wheels["x"]), ("WheelFR", wheels["x"])):
            children.append({"name": side, "layer": "Player", "position": [x, wheels["y"],
                                                                            wheels["z"]],
                             "components": [{"type": "MeshRenderer", "model": wheels["model"]}]})
        controller["frontLeftWheel"] = f"{root}/WheelFL"
        controller["frontRightWheel"] = f"{root}/WheelFR"
    children += turrets + hull_groups
    children += [particles(p["name"], p["position"], p["kind"]) for p in v.get("trails", [])]
    children += sets
    return {
        "name": root, "tag": "Player", "layer": "Player", "position": start,
        "components": [
            {"type": "Rigidbody", "useGravity": False, "freezeRotation": True},
            {"type": "BoxCollider", "size": v["box"], "center": [0, v["box"][1] / 2, 0]},
            {"type": "SoundSource", "sound": "explosion_big"},
            controller,
        ],
        "children": children,
    }


def firepower(cannons):
    return sum(c["power"] * len(c["muzzles"]) * max(1, c["rows"]) / c["rate"] for c in cannons)


def table(desc):
    lines = []
    for v in desc["vehicles"]:
        lines.append(f"vehicle {v['number']} ({v['root']}): " +
                     " ".join(f"{firepower(s):.1f}" for s in v["sets"]))
    return "\n".join(lines)


def write(out, desc):
    """Writes every template and model through the kit's output (`out.write(rel, data)`)."""
    for name, model in ground_models.models().items():
        out.write(f"models/{name}.json", model)
    for v in desc["vehicles"]:
        out.write(v["template"], vehicle(v, desc["start"]))
    for name, t in desc["projectiles"].items():
        out.write(f"templates/{name}.json", t)


def load():
    with open(os.path.join(HERE, "ground_vehicles.json")) as f:
        return json.load(f)


if __name__ == "__main__":
    print(table(load()))
