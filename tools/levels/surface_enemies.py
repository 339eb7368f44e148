"""The enemies of the ground and sea levels, with their models (written by `build.py`).

- `enemy_tank`: a tank with one turret (`LandEnemy`); missed when the view passes it.
- `enemy_halftrack`: an armoured car with a gun forward and one aft (`MultiCannonLandEnemy`).
- `enemy_patrol_boat`: a patrol boat with one turret (`LandEnemy`), a wake while it runs.
- `enemy_gunship`: a gunship with a bow and a stern turret (`MultiCannonLandEnemy`).
- `enemy_destroyer`: a destroyer of the enemy fleet, longer and tougher than the gunship, with
  two heavy twin turrets forward and aft (`MultiCannonLandEnemy`).
- `enemy_pillbox`, `enemy_emplacement`: a small and a heavy fixed gun of the ground levels
  (`StaticEnemy`), narrower than the aircraft levels' turrets so that a tank can pass them.

Each template carries a path follower without a path; a level's copy sets `path` and `speed`
(and may override `life` and `starsReward`). Models point along +z; the turret parts' origins
are their pivots.
"""
import ground_models
from ground_models import barrel, part


def flash():
    return {"name": "Flash", "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.05,
         "emissionRate": 0, "bursts": [[0, 6]], "startLifetime": [0.05, 0.09],
         "startSpeed": [1, 3], "startSize": [0.2, 0.32], "startColor": "#ffb070",
         "shape": "Cone", "angle": 18, "radius": 0.02, "blend": "Additive"}]}


def trail(name, pos, kind):
    looks = {"dust": (["#a8906aa0", "#a8906a00"], 12, [0.25, 0.45]),
             "wake": (["#ffffffc8", "#e8f4ff00"], 22, [0.2, 0.38])}
    colors, rate, size = looks[kind]
    return {"name": name, "position": pos, "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "emissionRate": rate,
         "startLifetime": [0.7, 1.2], "startSpeed": [0.05, 0.3], "startSize": size,
         "sizeOverLife": [1.0, 2.4], "colorOverLife": colors, "worldSpace": True,
         "shape": "Sphere", "radius": 0.15, "blend": "Alpha"}]}


def gun(root, path, muzzles, power, rate, delay, rows=1):
    """The cannon set of an enemy: one cannon whose muzzles sit under turret barrels."""
    return [
        {"type": "CannonHolder", "cannons": [f"{root}/{path}"]},
        {"type": "Cannon", "isEnemyCannon": True,
         "bulletPositions": [f"{root}/{m}" for m in muzzles],
         "flashes": [f"{root}/{m}/Flash" for m in muzzles],
         "bulletTemplate": "templates/enemy_bullet.json", "power": power,
         "startFireDelay": delay, "fireRate": rate, "bulletsInRow": rows,
         "rowFireDelay": 0.12},
        {"type": "SoundSource", "sound": "shot", "volume": 0.25},
    ]


def turret(name, pos, model, muzzle, collider):
    """A turret part with its barrel (tilted to the aim) and one muzzle."""
    return {"name": name, "position": pos, "children": [
        {"name": "Model", "layer": "Enemy",
         "components": [{"type": "MeshRenderer", "model": model},
                        {"type": "BoxCollider", "size": collider,
                         "center": [0, collider[1] / 2, 0]}]},
        {"name": "Barrel", "position": [0, muzzle[1], 0],
         "children": [{"name": "Muzzle", "position": [0, 0, muzzle[2]], "children": [flash()]}]}]}


def enemy(root, kind, hull_model, box, turrets, guns, life, stars, trails, extra=None):
    parts = [f"{root}/Hull"] + [f"{root}/{t['name']}/Model" for t in turrets]
    fields = {"type": kind, "life": life, "starsReward": stars,
              "sparklesTemplate": "templates/sparks.json",
              "explosionTemplate": "templates/explosion.json",
              "animateParts": parts, "mainRenderer": f"{root}/Hull",
              "cannonHolder": f"{root}/Guns",
              "cannonObject": f"{root}/{turrets[0]['name']}",
              "cannonEndPoint": f"{root}/{turrets[0]['name']}/Barrel",
              "rotationSpeed": 5, "minFireDistance": 2.5,
              "rippleEffects": [f"{root}/{t['name']}" for t in trails]}
    if len(turrets) > 1:
        fields["cannonObject2"] = f"{root}/{turrets[1]['name']}"
        fields["cannonEndPoint2"] = f"{root}/{turrets[1]['name']}/Barrel"
    fields.update(extra or {})
    return {
        "name": root, "tag": "Enemy",
        "components": [{"type": "PathFollower", "speed": 2.5}, fields,
                       {"type": "SoundSource", "sound": "explosion"}],
        "children": [
            {"name": "Hull", "layer": "Enemy",
             "components": [{"type": "MeshRenderer", "model": hull_model},
                            {"type": "BoxCollider", "size": box, "center": [0, box[1] / 2, 0]}]},
        ] + turrets + [{"name": "Guns", "components": guns}] + trails,
    }


def emplacement(root, base_model, head_model, base_box, head_pos, muzzles, power, rate, rows,
                life, stars):
    """A fixed gun for the ground levels (`StaticEnemy`): a base that blocks the way and a head
    that turns toward the vehicle with its barrel."""
    return {
        "name": root, "tag": "Enemy",
        "components": [
            {"type": "StaticEnemy", "life": life, "starsReward": stars,
             "sparklesTemplate": "templates/sparks.json",
             "explosionTemplate": "templates/explosion.json",
             "animateParts": [f"{root}/Base", f"{root}/Head/Model"],
             "mainRenderer": f"{root}/Head/Model", "cannonHolder": f"{root}/Guns",
             "cannonObject": f"{root}/Head", "cannonEndPoint": f"{root}/Head/Barrel",
             "rotationSpeed": 3, "minFireDistance": 2.5},
            {"type": "SoundSource", "sound": "explosion"}],
        "children": [
            {"name": "Base", "layer": "Enemy",
             "components": [{"type": "MeshRenderer", "model": base_model},
                            {"type": "BoxCollider", "size": base_box,
                             "center": [0, base_box[1] / 2, 0]}]},
            {"name": "Head", "position": head_pos, "children": [
                {"name": "Model", "layer": "Enemy",
                 "components": [{"type": "MeshRenderer", "model": head_model}]},
                {"name": "Barrel", "position": [0, 0.18, 0], "children": [
                    {"name": f"Muzzle{i}", "position": m, "children": [flash()]}
                    for i, m in enumerate(muzzles)]}]},
            {"name": "Guns", "components": gun(root, "Guns",
                                               [f"Head/Barrel/Muzzle{i}" for i in
                                                range(len(muzzles))], power, rate, 1.0, rows)},
        ],
    }


def templates():
    out = {}
    out["enemy_pillbox"] = emplacement("Pillbox", "enemy_pillbox_base", "enemy_tank_turret",
                                       [1.5, 0.7, 1.5], [0, 0.62, 0], [[0, 0, 1.15]], 1, 2.0, 1,
                                       4, 25)
    out["enemy_emplacement"] = emplacement(
        "Emplacement", "enemy_emplacement_base", "enemy_emplacement_gun", [2.3, 0.7, 2.3],
        [0, 0.45, 0], [[-0.14, 0, 1.3], [0.14, 0, 1.3]], 1, 1.6, 2, 10, 60)
    r = "EnemyTank"
    out["enemy_tank"] = enemy(
        r, "LandEnemy", "enemy_tank_hull", [1.3, 0.7, 2.2],
        [turret("Turret", [0, 0.62, -0.15], "enemy_tank_turret", [0, 0.18, 1.15],
                [0.8, 0.36, 0.9])],
        gun(r, "Guns", ["Turret/Barrel/Muzzle"], 1, 2.0, 1.0), 6, 20,
        [trail("DustL", [-0.5, 0.1, -1.1], "dust"), trail("DustR", [0.5, 0.1, -1.1], "dust")])
    r = "EnemyHalftrack"
    out["enemy_halftrack"] = enemy(
        r, "MultiCannonLandEnemy", "enemy_halftrack_hull", [1.2, 0.8, 2.6],
        [turret("FrontGun", [0, 0.78, 0.55], "enemy_mg_turret", [0, 0.12, 0.55],
                [0.5, 0.28, 0.5]),
         turret("RearGun", [0, 0.78, -0.75], "enemy_mg_turret", [0, 0.12, 0.55],
                [0.5, 0.28, 0.5])],
        gun(r, "Guns", ["FrontGun/Barrel/Muzzle", "RearGun/Barrel/Muzzle"], 1, 2.4, 1.2),
        10, 30, [trail("Dust", [0, 0.1, -1.3], "dust")])
    r = "PatrolBoat"
    out["enemy_patrol_boat"] = enemy(
        r, "LandEnemy", "enemy_patrol_boat_hull", [1.0, 0.7, 2.6],
        [turret("Turret", [0, 0.33, 0.55], "enemy_boat_turret", [0, 0.15, 0.6],
                [0.5, 0.3, 0.5])],
        gun(r, "Guns", ["Turret/Barrel/Muzzle"], 1, 2.0, 1.0), 6, 20,
        [trail("Wake", [0, 0.0, -1.35], "wake")])
    r = "Gunship"
    out["enemy_gunship"] = enemy(
        r, "MultiCannonLandEnemy", "enemy_gunship_hull", [1.5, 0.9, 4.4],
        [turret("BowTurret", [0, 0.33, 1.45], "enemy_boat_turret_big", [0, 0.17, 0.75],
                [0.7, 0.36, 0.7]),
         turret("SternTurret", [0, 0.33, -1.6], "enemy_boat_turret_big", [0, 0.17, 0.75],
                [0.7, 0.36, 0.7])],
        gun(r, "Guns", ["BowTurret/Barrel/Muzzle", "SternTurret/Barrel/Muzzle"], 1, 1.8, 1.0,
            rows=2),
        16, 45, [trail("WakeL", [-0.4, 0.0, -2.2], "wake"), trail("WakeR", [0.4, 0.0, -2.2], "wake")])
    r = "Destroyer"
    out["enemy_destroyer"] = enemy(
        r, "MultiCannonLandEnemy", "enemy_destroyer_hull", [1.8, 1.1, 5.8],
        [turret("ForeTurret", [0, 0.42, 1.9], "enemy_boat_turret_big", [0, 0.17, 0.75],
                [0.8, 0.4, 0.8]),
         turret("AftTurret", [0, 0.42, -2.1], "enemy_boat_turret_big", [0, 0.17, 0.75],
                [0.8, 0.4, 0.8])],
        gun(r, "Guns", ["ForeTurret/Barrel/Muzzle", "AftTurret/Barrel/Muzzle"], 1, 1.5, 1.0),
        30, 80, [trail("WakeL", [-0.5, 0.0, -2.9], "wake"), trail("WakeR", [0.5, 0.0, -2.9], "wake")])
    return out


ENEMY = {"hull": "#7a6a4e", "top": "#8e7d5c", "dark": "#4a3f2e", "mark": "#c23b2e",
         "deck": "#6d665a", "super": "#7f8180", "stripe": "#2e2e2e"}


def models():
    c = ENEMY
    tank_hull = {"comment": "The enemy tank's hull and tracks, sand-coloured with red markings.",
                 "parts": [
                     part("box", (0, 0.38, 0), c["hull"], size=[1.05, 0.38, 2.0],
                          topColor=c["top"]),
                     part("wedge", (0, 0.4, 1.12), c["hull"], size=[1.05, 0.3, 0.3],
                          topColor=c["top"]),
                     part("box", (0.6, 0.22, 0.05), "#2f2b24", size=[0.28, 0.4, 2.2],
                          mirrorX=True),
                     part("box", (0, 0.59, -0.6), c["mark"], size=[0.5, 0.02, 0.12]),
                 ]}
    tank_turret = {"comment": "The enemy tank's turret; pivot at its base.", "parts": [
        part("box", (0, 0.15, -0.05), c["hull"], size=[0.7, 0.3, 0.8], topColor=c["top"]),
        part("cylinder", (0.18, 0.32, -0.2), c["dark"], radius=0.1, height=0.06, segments=8),
    ] + barrel(0, 0.18, 0.35, 0.8, 0.055, "#3a332a")}
    halftrack = {"comment": "The enemy armoured car: wheels forward, tracks aft, two gun mounts.",
                 "parts": [
                     part("box", (0, 0.5, -0.1), c["hull"], size=[1.0, 0.46, 2.3],
                          topColor=c["top"]),
                     part("wedge", (0, 0.45, 1.2), c["hull"], size=[0.9, 0.36, 0.4],
                          topColor=c["top"]),
                     part("box", (0, 0.76, 0.95), "#3b4a55", size=[0.8, 0.1, 0.06]),
                     part("box", (0.52, 0.2, -0.55), "#2f2b24", size=[0.2, 0.36, 1.3],
                          mirrorX=True),
                     part("cylinder", (0.5, 0.24, 0.85), "#2b2b2b", radius=0.24, height=0.2,
                          segments=10, rotation=[0, 0, 90], mirrorX=True),
                     part("box", (0, 0.74, -0.2), c["mark"], size=[0.12, 0.02, 0.5]),
                 ]}
    mg = {"comment": "A small gun mount; pivot at its base.", "parts": [
        part("cylinder", (0, 0.07, 0), c["dark"], radius=0.2, radiusTop=0.16, height=0.14,
             segments=8),
        part("box", (0, 0.16, -0.12), c["hull"], size=[0.34, 0.16, 0.06]),
    ] + barrel(0, 0.12, 0.05, 0.5, 0.035, "#2a2620", muzzle_brake=False)}

    def boat(length, beam, decks):
        palette = {"hull": "#6e6e70", "top": "#848486", "deck": "#5e5a52", "super": "#9a9c9e",
                   "stripe": "#8a2a22", "dark": "#3a3a3c"}
        return ground_models.boat_hull(palette, length, beam, decks)

    patrol = {"comment": "The enemy patrol boat: grey with a red boot stripe.",
              "parts": boat(2.6, 0.95, [(-0.35, 0.8, 0.6, 0.4)])}
    gunship = {"comment": "The enemy gunship: a long grey hull, bow and stern turrets.",
               "parts": boat(4.4, 1.45, [(0.0, 1.3, 0.95, 0.55), (-0.2, 0.6, 0.7, 1.0)]) + [
                   part("cylinder", (0, 1.7, -0.2), "#3a3a3c", radius=0.05, height=1.0,
                        segments=6)]}
    destroyer = {"comment": "The enemy destroyer: a long dark-grey hull, a tall bridge, two "
                            "funnels and a mast between the fore and aft turrets.",
                 "parts": ground_models.boat_hull(
                     {"hull": "#55606a", "top": "#67727c", "deck": "#54504a", "super": "#8a949c",
                      "stripe": "#8a2a22", "dark": "#33383d"},
                     5.8, 1.75, [(0.55, 1.2, 1.05, 0.75), (-0.6, 0.8, 0.9, 1.6)]) + [
                     part("cylinder", (0, 1.45, -0.35), "#3a3a3c", radius=0.22, height=0.8,
                          segments=8),
                     part("cylinder", (0, 1.4, -1.0), "#3a3a3c", radius=0.2, height=0.7,
                          segments=8),
                     part("cylinder", (0, 2.1, 0.7), "#33383d", radius=0.05, height=1.4,
                          segments=6)]}
    boat_palette = {"super": "#8c8e90", "top": "#a0a2a4"}
    pillbox = {"comment": "A concrete pillbox, 1.5 across; its gun turns on top.", "parts": [
        part("cylinder", (0, 0.3, 0), "#a19d92", radius=0.8, radiusTop=0.7, height=0.6,
             segments=6, topColor="#b4b0a4"),
        part("box", (0, 0.42, 0.62), "#3a3834", size=[0.6, 0.1, 0.1])]}
    emplacement = {"comment": "A gun pit ringed with sandbags, 2.3 across.", "parts": [
        part("cylinder", (0, 0.2, 0), c["hull"], radius=1.15, radiusTop=1.05, height=0.4,
             segments=10, topColor="#b5a27a"),
        part("cylinder", (0, 0.41, 0), "#4a4032", radius=0.85, height=0.03, segments=10)]}
    heavy_gun = {"comment": "A heavy twin gun on a turning mount; pivot at its base.", "parts": [
        part("cylinder", (0, 0.1, 0), c["dark"], radius=0.5, radiusTop=0.42, height=0.2,
             segments=10),
        part("box", (0, 0.28, -0.05), c["hull"], size=[0.7, 0.3, 0.8], topColor=c["top"]),
    ] + barrel(-0.14, 0.18, 0.3, 1.0, 0.06, "#3a332a") + barrel(0.14, 0.18, 0.3, 1.0, 0.06,
                                                              "#3a332a")}
    return {
        "enemy_pillbox_base": pillbox,
        "enemy_emplacement_base": emplacement,
        "enemy_emplacement_gun": heavy_gun,
        "enemy_tank_hull": tank_hull,
        "enemy_tank_turret": tank_turret,
        "enemy_halftrack_hull": halftrack,
        "enemy_mg_turret": mg,
        "enemy_patrol_boat_hull": patrol,
        "enemy_gunship_hull": gunship,
        "enemy_destroyer_hull": destroyer,
        "enemy_boat_turret": ground_models.boat_turret(boat_palette, 0.9, twin=False),
        "enemy_boat_turret_big": ground_models.boat_turret(boat_palette, 1.2, twin=True),
    }


def write(out):
    for name, model in models().items():
        out.write(f"models/{name}.json", model)
    for name, t in templates().items():
        out.write(f"templates/{name}.json", t)
