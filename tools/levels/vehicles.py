"""The player's vehicle templates of a range, from `aircraft.json` (one entry per vehicle).

Each vehicle lists its six cannon sets, one per upgrade level 0 to 5; each set lists its cannons
with their muzzles [x, z, yaw], power, fire rate and rows per burst. The level checker's
firepower table reads them back from the templates.
"""
BULLETS = {"bullet": ("templates/player_bullet.json", "shot"),
           "missile": ("templates/player_missile.json", "missile")}


def flash():
    return {"name": "Flash", "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.05,
         "emissionRate": 0, "bursts": [[0, 6]], "startLifetime": [0.05, 0.09],
         "startSpeed": [1, 3], "startSize": [0.25, 0.4], "startColor": "#ffe48a",
         "shape": "Cone", "angle": 18, "radius": 0.02, "blend": "Additive"}]}


def cannon(root, set_name, c):
    """A cannon with one muzzle (and flash) per entry of its `muzzles`: [x, z, yaw]."""
    name = c["name"]
    base = f"{root}/{set_name}/{name}"
    bullet, sound = BULLETS[c.get("kind", "bullet")]
    children, positions, flashes = [], [], []
    for i, (x, z, yaw) in enumerate(c["muzzles"]):
        mname = f"Muzzle{i}"
        children.append({"name": mname, "position": [x, 0, z], "rotation": [0, yaw, 0],
                         "children": [flash()]})
        positions.append(f"{base}/{mname}")
        flashes.append(f"{base}/{mname}/Flash")
    return {"name": name, "components": [
        {"type": "Cannon", "bulletPositions": positions, "flashes": flashes,
         "bulletTemplate": bullet, "power": c["power"], "startFireDelay": c.get("delay", 0.0),
         "fireRate": c["rate"], "bulletsInRow": c["rows"], "rowFireDelay": 0.07},
        {"type": "SoundSource", "sound": sound, "volume": 0.35}],
        "children": children}


def trail(x):
    return {"name": "Trail" + ("L" if x < 0 else "R"), "position": [x, 0, -0.1],
            "components": [{"type": "ParticleSystem", "emissionRate": 40,
                            "startLifetime": [0.35, 0.5], "startSpeed": [0, 0.05],
                            "startSize": [0.06, 0.09], "worldSpace": True,
                            "colorOverLife": ["#ffffffa0", "#ffffff00"],
                            "shape": "Point", "blend": "Alpha"}]}


def aircraft(v, start):
    root = v["root"]
    sets, holders = [], []
    for level, cannons in enumerate(v["sets"]):
        name = f"Guns{level}"
        sets.append({"name": name,
                     "components": [{"type": "CannonHolder",
                                     "cannons": [f"{root}/{name}/{c['name']}" for c in cannons]}],
                     "children": [cannon(root, name, c) for c in cannons]})
        holders.append(f"{root}/{name}")
    return {
        "name": root, "tag": "Player", "layer": "Player", "position": start,
        "components": [
            {"type": "Rigidbody", "useGravity": False, "freezeRotation": True},
            {"type": "BoxCollider", "size": v["box"]},
            {"type": "SoundSource", "sound": "explosion_big"},
            {"type": "AirController", "life": v["life"], "moveSpeed": v["moveSpeed"],
             "sparklesTemplate": "templates/sparks.json",
             "explosionTemplate": "templates/explosion.json",
             "cannonHolders": holders},
        ],
        "children": [
            {"name": "Model", "layer": "Player", "scale": v["scale"],
             "components": [{"type": "MeshRenderer", "model": v["model"]}]},
            trail(-v["trail"]), trail(v["trail"]),
        ] + sets,
    }


def write(out, desc):
    for v in desc["vehicles"]:
        out.write(v["template"], aircraft(v, desc["start"]))
