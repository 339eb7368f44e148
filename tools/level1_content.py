#!/usr/bin/env python3
"""Writes level 1's scene and its aircraft templates.

The level is laid out on a grid of 8-unit cells along the flight path, seeded so that the
output is the same on every run; edit the tables below and run again rather than editing
the JSON by hand.
"""
import copy
import json
import math
import os
import random

import level_ui

import level1_enemies as foes

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# The camera and the figures the scene rules derive from it.
CAM_Y = 23.0
TILT = 58.0  # degrees down
FOV = 52.0   # vertical, on the 480 x 800 reference screen
AIR_Y = 3.0  # the aircraft's plane
SCROLL = 150  # x 0.02 s = 3 u/s
START_Z = 0.0
# Where the aircraft waits for the first touch: where play will put it, so it does not jump.
START_AIR_Z = 5.9
END_TRIGGER_Z = 366.0  # 360 units ahead of where the aircraft starts: two minutes at 3 u/s
END_MARKER_Z = 376.0


def start_marker_y():
    t = math.radians(TILT)
    f = math.radians(FOV / 2)
    d = (CAM_Y - AIR_Y) / (math.sin(t) + math.tan(f) * math.cos(t))
    return CAM_Y + d


def camera_local(world_offset):
    """Local position under the camera of a world offset (y, z) from it."""
    t = math.radians(TILT)
    # Local up (0, cos t, sin t) and forward (0, -sin t, cos t) in world terms.
    wy, wz = world_offset
    ly = wy * math.cos(t) + wz * math.sin(t)
    lz = -wy * math.sin(t) + wz * math.cos(t)
    return [0.0, round(ly, 3), round(lz, 3)]


def r(v, n=2):
    return round(v, n)


# ---------------------------------------------------------------------------------------------
# Aircraft templates

def flash():
    return {"name": "Flash", "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.05,
         "emissionRate": 0, "bursts": [[0, 6]], "startLifetime": [0.05, 0.09],
         "startSpeed": [1, 3], "startSize": [0.25, 0.4], "startColor": "#ffe48a",
         "shape": "Cone", "angle": 18, "radius": 0.02, "blend": "Additive"}]}


def cannon(root, set_name, name, muzzles, bullet, power, fire_rate, rows, sound, delay=0.0):
    """A cannon with one muzzle (and flash) per entry of `muzzles`: (x, z, yaw)."""
    base = f"{root}/{set_name}/{name}"
    children = []
    positions, flashes = [], []
    for i, (x, z, yaw) in enumerate(muzzles):
        mname = f"Muzzle{i}"
        children.append({"name": mname, "position": [x, 0, z], "rotation": [0, yaw, 0],
                         "children": [flash()]})
        positions.append(f"{base}/{mname}")
        flashes.append(f"{base}/{mname}/Flash")
    return {"name": name, "components": [
        {"type": "Cannon", "bulletPositions": positions, "flashes": flashes,
         "bulletTemplate": bullet, "power": power, "startFireDelay": delay,
         "fireRate": fire_rate, "bulletsInRow": rows, "rowFireDelay": 0.07},
        {"type": "SoundSource", "sound": sound, "volume": 0.35}],
        "children": children}


def aircraft(root, model, life, move_speed, base_rate, wing_x, nose_z, missile_rate):
    bullet = "templates/player_bullet.json"
    missile = "templates/player_missile.json"
    nose = [(0, nose_z, 0)]
    wings = [(-wing_x, 0.55, 0), (wing_x, 0.55, 0)]
    spread = [(0, nose_z, 0), (-wing_x, 0.55, -4), (wing_x, 0.55, 4)]
    # (muzzles, power, fireRate, rows) per upgrade level; firepower rises strictly.
    guns = [
        (nose, 1, base_rate, 1),
        (wings, 1, base_rate, 1),
        (wings, 1, base_rate, 2),
        (spread, 1, base_rate * 0.85, 2),
        (spread, 2, base_rate * 0.85, 2),
        (spread, 2, base_rate * 0.85, 2),
    ]
    sets, holders = [], []
    for level, (muzzles, power, rate, rows) in enumerate(guns):
        name = f"Guns{level}"
        cannons = [cannon(root, name, "Guns", muzzles, bullet, power, r(rate, 3), rows, "shot")]
        refs = [f"{root}/{name}/Guns"]
        if level == 5:
            cannons.append(cannon(root, name, "Missiles", [(-wing_x - 0.2, 0.1, -6),
                                                            (wing_x + 0.2, 0.1, 6)],
                                  missile, 5, missile_rate, 1, "missile", delay=0.6))
            refs.append(f"{root}/{name}/Missiles")
        sets.append({"name": name, "components": [{"type": "CannonHolder", "cannons": refs}],
                     "children": cannons})
        holders.append(f"{root}/{name}")
    trail = lambda x: {"name": "Trail" + ("L" if x < 0 else "R"), "position": [x, 0, -0.1],
                       "components": [{"type": "ParticleSystem", "emissionRate": 40,
                                       "startLifetime": [0.35, 0.5], "startSpeed": [0, 0.05],
                                       "startSize": [0.06, 0.09], "worldSpace": True,
                                       "colorOverLife": ["#ffffffa0", "#ffffff00"],
                                       "shape": "Point", "blend": "Alpha"}]}
    return {
        "name": root, "tag": "Player", "layer": "Player", "position": [0, AIR_Y, START_AIR_Z],
        "components": [
            {"type": "Rigidbody", "useGravity": False, "freezeRotation": True},
            {"type": "BoxCollider", "size": [2.0, 0.5, 1.8]},
            {"type": "SoundSource", "sound": "explosion_big"},
            {"type": "AirController", "life": life, "moveSpeed": move_speed,
             "sparklesTemplate": "templates/sparks.json",
             "explosionTemplate": "templates/explosion.json",
             "cannonHolders": holders},
        ],
        "children": [
            {"name": "Model", "layer": "Player", "scale": [1.1, 1.1, 1.1],
             "components": [{"type": "MeshRenderer", "model": model}]},
            trail(-wing_x * 2.1), trail(wing_x * 2.1),
        ] + sets,
    }


# ---------------------------------------------------------------------------------------------
# The scene

rng = random.Random(1944)


def obj(name, model, pos, rot=None, scale=None, color=None, layer=None):
    o = {"name": name, "position": [r(p) for p in pos]}
    if rot:
        o["rotation"] = [r(a, 1) for a in rot]
    if scale is not None:
        o["scale"] = [r(s, 3) for s in scale] if isinstance(scale, (list, tuple)) else [r(scale, 3)] * 3
    c = {"type": "MeshRenderer", "model": model}
    if color:
        c["color"] = color
    o["components"] = [c]
    return o


def river_x(z):
    """The meandering river's centre line between z 170 and 270 (none elsewhere)."""
    return 7.5 + 3.0 * math.sin((z - 170) / 100 * math.pi * 2)


def scenery():
    items = []
    blocked = []  # (x0, x1, z0, z1) kept free of fields, trees and houses

    # The cross river at z 78, the meandering river from 170 to 270, roads.
    for x in range(-45, 50, 10):
        items.append(obj("River", "level1_river", (x, 0, 78), rot=(0, 90, 0)))
    blocked.append((-60, 60, 73, 83))
    z = 160.0
    while z < 282:
        x0, x1 = river_x(z), river_x(z + 5)
        yaw = math.degrees(math.atan2(x1 - x0, 5))
        items.append(obj("River", "level1_river", (x0, 0, z), rot=(0, yaw, 0), scale=(1, 1, 0.62)))
        items.append(obj("River", "level1_river_joint", (x0, 0, z)))
        blocked.append((x0 - 4.5, x0 + 4.5, z - 4, z + 4))
        z += 5
    # the meander leaves the picture by a bend to the right at both ends
    for zz, yaw in ((157, 40), (285, -40)):
        items.append(obj("River", "level1_river", (river_x(zz) + 3, 0, zz), rot=(0, yaw, 0)))

    road_x = -5.0

    def road_at(z):
        """The main road's centre: it bends gently through the village square."""
        if z <= 145:
            return road_x
        if z >= 180:
            return -3.0
        return road_x + 2.0 * (z - 145) / 35

    for z in range(-20, 410, 5):
        x0, x1 = road_at(z - 2.5), road_at(z + 2.5)
        yaw = math.degrees(math.atan2(x1 - x0, 5))
        if z % 10 == 0 or yaw != 0:
            items.append(obj("Road", "level1_road", (road_at(z), 0, z), rot=(0, yaw, 0)
                             if yaw else None))
        rx = road_at(z)
        blocked.append((rx - 1.8, rx + 1.8, z - 5, z + 5))
    # cross roads
    for cz in (36, 228, 330):
        main = road_at(cz)
        for k in range(4):
            for side in (-1, 1):
                # tiles abut the main road's kerb on both sides
                x = main + side * (1.3 + 5 + 10 * k)
                items.append(obj("Road", "level1_road", (x, 0, cz), rot=(0, 90, 0)))
        blocked.append((-60, 60, cz - 2, cz + 2))
    items.append(obj("Bridge", "level1_bridge", (road_x, 0, 78), rot=(0, 90, 0)))
    items.append(obj("Bridge", "level1_bridge", (river_x(228) , 0, 228), rot=(0, 0, 0), scale=(1, 1, 1)))

    # The airfield at the end of the run: the runway the flight heads for, hangars, a tower.
    items.append(obj("Runway", "level1_runway", (3.0, 0, 378)))
    blocked.append((-0.5, 6.5, 352, 404))
    for hz in (362, 371):
        items.append(obj("Hangar", "level1_hangar", (9.5, 0, hz)))
    items.append(obj("Tower", "level1_tower", (8.5, 0, 381), rot=(0, 15, 0)))
    blocked.append((7.5, 13.5, 357, 385))

    def free(x, z, pad=0.0):  # noqa: E306
        for (x0, x1, z0, z1) in blocked:
            if x0 - pad <= x <= x1 + pad and z0 - pad <= z <= z1 + pad:
                return False
        return True

    # The targets keep off roads and water: each moves sideways to the nearest clear spot, and
    # the ground around it stays clear of fields, trees and houses.
    PLACED_TARGETS.clear()
    for (tx, tz) in TARGETS:
        for dx in sorted((k * 0.25 for k in range(-24, 25)), key=abs):
            if free(tx + dx, tz, 1.3):
                tx += dx
                break
        PLACED_TARGETS.append((tx, tz))
        blocked.append((tx - 1.8, tx + 1.8, tz - 1.8, tz + 1.8))
    # Radar posts, windmills and the helicopter stand on ground of their own.
    for (mx, mz) in CLEAR:
        blocked.append((mx - 2.5, mx + 2.5, mz - 2.5, mz + 2.5))

    # Hills along the edges, a ridge in the middle stretch.
    for z in range(-10, 420, 22):
        for side in (-1, 1):
            x = side * (17 + rng.uniform(0, 6))
            zz = z + rng.uniform(-6, 6)
            items.append(obj("Hill", "level1_hill", (x, 0, zz), rot=(0, rng.uniform(0, 360), 0),
                             scale=rng.uniform(1.0, 1.6)))
    for z in (110, 128, 296):
        x = 9 + rng.uniform(-1, 2)
        if free(x, z, 3):
            items.append(obj("Hill", "level1_hill", (x, 0, z), rot=(0, rng.uniform(0, 360), 0),
                             scale=rng.uniform(0.8, 1.1)))
            blocked.append((x - 5, x + 5, z - 4, z + 4))

    # Fields on the 8-unit grid, hedges between them.
    field_kinds = ["level1_field", "level1_wheat", None, "level1_field", "level1_wheat", None, None]
    for z in range(-8, 410, 9):
        for x in (-14.0, -5.0, 4.5, 13.5):
            if not free(x, z, 1.0) or rng.random() < 0.2:
                continue
            kind = rng.choice(field_kinds)
            if kind is None:
                continue
            if 95 <= z <= 150 and rng.random() < 0.7:
                continue  # the woods
            items.append(obj("Field", kind, (x, 0, z), rot=(0, rng.choice((0, 90)), 0),
                             scale=(1.0, 1, 1.0)))
            blocked.append((x - 4, x + 4, z - 4, z + 4))
            if rng.random() < 0.4:
                items.append(obj("Hedge", "level1_hedge", (x + 4.4, 0, z)))

    # Woods between the cross river and the village, trees scattered elsewhere.
    def tree(x, z):
        model = "tree" if rng.random() < 0.45 else "level1_oak"
        items.append(obj("Tree", model, (x, 0, z), rot=(0, rng.uniform(0, 360), 0),
                         scale=rng.uniform(0.9, 1.5)))

    for z in range(88, 152, 3):
        for x in range(-22, 23, 3):
            xx, zz = x + rng.uniform(-1, 1), z + rng.uniform(-1, 1)
            if free(xx, zz, 0.6) and rng.random() < 0.55:
                tree(xx, zz)
    count = 0
    while count < 170:
        xx, zz = rng.uniform(-22, 22), rng.uniform(-15, 410)
        if free(xx, zz, 0.8):
            tree(xx, zz)
            count += 1

    # Villages: houses along the road, farms with barns.
    for cz in (20, 160, 235, 338):
        for i in range(7):
            side = -1 if i % 2 else 1
            x = road_at(cz) + side * rng.uniform(3.2, 6.8)
            z = cz + rng.uniform(-10, 10)
            if free(x, z, 0.3):
                model = "house" if rng.random() < 0.6 else "level1_house_blue"
                items.append(obj("House", model, (x, 0, z), rot=(0, rng.choice((0, 90, 180, 270)) + rng.uniform(-8, 8), 0),
                                 scale=rng.uniform(0.9, 1.2)))
                blocked.append((x - 1.8, x + 1.8, z - 2.3, z + 2.3))
    for (x, z) in ((11, 48), (-13, 196), (12, 318), (-12, 372), (10, 8)):
        if free(x, z):
            items.append(obj("Barn", "level1_barn", (x, 0, z), rot=(0, rng.uniform(-30, 30), 0)))
            blocked.append((x - 3, x + 3, z - 3, z + 3))

    # Traffic on the roads: cars and lorries in both lanes.
    for z in range(8, 400, 23):
        if 150 <= z <= 175:
            continue
        main = road_at(z)
        lane = rng.choice((-1, 1))
        model = "level1_truck" if rng.random() < 0.35 else "level1_car"
        items.append(obj("Car", model, (main + lane * 0.55, 0.02, z + rng.uniform(-4, 4)),
                         rot=(0, 0 if lane > 0 else 180, 0)))
    # Bushes along the hedges and road sides.
    count = 0
    while count < 140:
        xx, zz = rng.uniform(-20, 20), rng.uniform(-20, 410)
        if free(xx, zz, 0.5):
            items.append(obj("Bush", "level1_bush", (xx, 0, zz), rot=(0, rng.uniform(0, 360), 0),
                             scale=rng.uniform(0.8, 1.4)))
            count += 1
    return items


# Where the ground enemies stand once the scenery has moved each off roads and water.
PLACED_TARGETS = []
ENEMY_COUNT = [0]
# The ground enemies (x, z), from the enemy schedule; the scenery keeps their ground clear.
TARGETS = foes.ground_positions()
MOVERS, CLEAR = foes.movers()


# Level 2 stands in until its own content is made: level 1's ground and enemies flown in the
# evening light, so the win panel's next button leads somewhere real.
EVENING = {"skyTopColor": "#3d4f8a", "skyHorizonColor": "#f0b27a", "ambientSkyColor": "#c9a58f",
           "ambientGroundColor": "#5a5040", "fogColor": "#e8b98f"}
SUN_EVENING = {"rotation": [18, 60, 0], "color": "#ffc890", "intensity": 1.0}


def scene():
    bound_center = camera_local((AIR_Y - CAM_Y, 10.0))
    counter = [-TILT, 0, 0]  # keeps the bound boxes upright in the world
    bounds = [
        {"name": "TopBound", "layer": "Bound", "position": bound_center, "rotation": counter,
         "components": [{"type": "BoxCollider", "size": [80, 40, 1]}]},
        {"name": "BottomBound", "layer": "Bound", "position": bound_center, "rotation": counter,
         "components": [{"type": "BoxCollider", "size": [80, 40, 1]}]},
        {"name": "LeftBound", "layer": "Bound", "position": bound_center, "rotation": counter,
         "components": [{"type": "BoxCollider", "size": [1, 40, 80]}]},
        {"name": "RightBound", "layer": "Bound", "position": bound_center, "rotation": counter,
         "components": [{"type": "BoxCollider", "size": [1, 40, 80]}]},
    ]
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, CAM_Y, -10],
         "rotation": [TILT, 0, 0],
         "components": [
             {"type": "Camera", "fieldOfView": FOV, "nearClipPlane": 0.5, "farClipPlane": 120,
              "clearFlags": "Sky"},
             {"type": "GameCamera", "speed": SCROLL, "levelStartPosition": "#start",
              "levelEndPosition": "#finish"}],
         "children": bounds},
        {"name": "LevelStart", "id": "start", "position": [0, r(start_marker_y(), 3), START_Z]},
        {"name": "LevelFinish", "id": "finish", "position": [0, AIR_Y, END_MARKER_Z]},
        {"name": "LevelEnd", "tag": "LevelEnd", "position": [0, AIR_Y, END_TRIGGER_Z],
         "components": [{"type": "BoxCollider", "size": [80, 40, 2], "isTrigger": True}]},
        sun(1),
        render_settings(1),
        {"name": "fontsSizeManagement",
         "components": [{"type": "fontsSizeManagement", "color": "#fff8ec"}]},
        # The level controller with the whole level interface (templates/level_ui.json, written
        # by tools/level_ui.py); the level sets only its own fields, music and intro banner.
        level_ui.placed(1, {
            "playerVehicles": ["templates/aircraft_1.json", "templates/aircraft_2.json"],
            "starTemplate": "templates/pickup_star.json",
            "speedTemplate": "templates/pickup_speed.json",
            "lifeTemplate": "templates/pickup_life.json"}, music="level_theme"),
    ]
    objects.append({"name": "Scenery", "children": chunks()})
    # Clouds drift past the sides of the view, high above the aircraft, for depth.
    clouds = []
    sky = random.Random(11)
    for z in range(20, 420, 34):
        side = 1 if (z // 34) % 2 else -1
        clouds.append({"name": "Cloud", "position": [r(side * sky.uniform(7, 10)), r(sky.uniform(11, 14)),
                                                     r(z + sky.uniform(-8, 8))],
                       "rotation": [0, r(sky.uniform(0, 360)), 0], "scale": [r(sky.uniform(0.9, 1.5), 2)] * 3,
                       "components": [{"type": "MeshRenderer", "model": "level1_cloud",
                                       "material": "glass", "castShadows": False}]})
    objects.append({"name": "Clouds", "children": [foes.drift(c, i) for i, c in enumerate(clouds)]})
    enemies, count = foes.enemies(dict(zip(TARGETS, PLACED_TARGETS)))
    ENEMY_COUNT[0] = count
    objects += enemies
    objects += MOVERS  # at the top of the scene: shallow poses are cheap to work out
    objects.append(foes.ground())
    return {"name": "Level 1", "objects": objects}


def evening(level1):
    """Level 2's stand-in scene: level 1's ground and enemies, its own name, banner and light.

    Made from level 1's scene rather than by building the scene again: the scenery models are
    written while the scene is built, once.
    """
    level2 = copy.deepcopy(level1)
    level2["name"] = "Level 2"
    for i, o in enumerate(level2["objects"]):
        if o["name"] == "Sun":
            level2["objects"][i] = sun(2)
        elif o["name"] == "RenderSettings":
            level2["objects"][i] = render_settings(2)
        elif o["name"] == "GamePlay":
            o["children"] = [level_ui.intro(2)]
    return level2


def sun(level):
    light = {"type": "Light", "lightType": "Directional", "color": "#fff1d8", "intensity": 1.1}
    rotation = [48, -35, 0]
    if level == 2:
        rotation = SUN_EVENING["rotation"]
        light.update(color=SUN_EVENING["color"], intensity=SUN_EVENING["intensity"])
    return {"name": "Sun", "rotation": rotation, "components": [light]}


def render_settings(level):
    settings = {"type": "RenderSettings", "skyTopColor": "#4f8fd8", "skyHorizonColor": "#cfe6f5",
                "ambientSkyColor": "#b8d4f0", "ambientGroundColor": "#6a7a50",
                "ambientIntensity": 0.55, "fog": True, "fogColor": "#c8dff0",
                "fogStart": 32, "fogEnd": 85}
    if level == 2:
        settings.update(EVENING)
    return {"name": "RenderSettings", "components": [settings]}


CHUNK = 24.0
CHUNK_FROM = -36.0


def chunks():
    """The scenery merged into one model per 24-unit stretch of the level.

    Nothing in the scenery moves, so a stretch draws and culls as one renderer: the cost of a
    frame stays flat however richly the ground is furnished.
    """
    parts = {}

    def add(z, part):
        parts.setdefault(int((z - CHUNK_FROM) // CHUNK), []).append(part)

    # Ground tiles rather than one sheet: fog is worked out per vertex, so a sheet with far-off
    # corners would be fogged all over.
    for z in range(-30, 432, 12):
        for x in range(-36, 37, 12):
            add(z, {"shape": "plane", "size": [12, 0, 12], "position": [x, -0.01, z],
                    "color": "#74b04a"})
    # Meadow patches a shade lighter or darker break up the grass.
    patch = random.Random(7)
    for i in range(110):
        x, z = patch.uniform(-24, 24), patch.uniform(-30, 425)
        # each patch at its own height, so overlapping patches never fight for the same depth
        add(z, {"shape": "cylinder", "radius": patch.uniform(2.0, 4.5), "height": 0.01,
                "segments": 7, "scale": [1, 1, patch.uniform(0.6, 1.4)],
                "rotation": [0, patch.uniform(0, 360), 0], "position": [r(x), r(0.0005 * i, 4), r(z)],
                "color": patch.choice(("#6aa543", "#7fbb52", "#83b64c", "#669e40"))})
    for item in scenery():
        pos = item["position"]
        part = {"shape": "model", "model": item["components"][0]["model"], "position": pos}
        if "rotation" in item:
            part["rotation"] = item["rotation"]
        if "scale" in item:
            part["scale"] = item["scale"]
        add(pos[2], part)
    folder = os.path.join(ROOT, "models")
    for old in os.listdir(folder):
        if old.startswith("level1_chunk_"):
            os.remove(os.path.join(folder, old))
    objects = []
    for index in sorted(parts):
        z0 = CHUNK_FROM + index * CHUNK
        for part in parts[index]:
            part["position"] = [part["position"][0], part["position"][1],
                                r(part["position"][2] - z0)]
        name = f"level1_chunk_{index:02d}"
        write(f"models/{name}.json", {
            "comment": f"Level 1 scenery from z {z0:g} to {z0 + CHUNK:g}, written by "
                       "tools/level1_content.py.",
            "parts": parts[index]})
        objects.append({"name": f"Stretch{index:02d}", "position": [0, 0, z0],
                        "components": [{"type": "MeshRenderer", "model": name}]})
    return objects


def write(path, data):
    with open(os.path.join(ROOT, path), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


target = {
    "name": "Bunker", "tag": "Enemy",
    "components": [
        {"type": "TargetEnemy", "life": 4, "starsReward": 10,
         "sparklesTemplate": "templates/sparks.json", "explosionTemplate": "templates/explosion.json",
         "animateParts": ["Bunker/Body"], "mainRenderer": "Bunker/Body"},
        {"type": "SoundSource", "sound": "explosion"}],
    "children": [
        {"name": "Body", "layer": "Enemy", "components": [
            {"type": "MeshRenderer", "model": "level1_bunker"},
            {"type": "BoxCollider", "size": [2.4, 1.6, 2.4], "center": [0, 0.8, 0]}]}]}

if __name__ == "__main__":
    write("templates/aircraft_1.json",
          aircraft("Aircraft1", "aircraft", 10, 750, 0.35, 0.45, 1.0, 1.5))
    write("templates/aircraft_2.json",
          aircraft("Aircraft2", "aircraft_2", 14, 700, 0.3, 0.62, 1.1, 1.2))
    write("templates/target_bunker.json", target)
    for name, model in foes.MODELS.items():
        write(f"models/{name}.json", model)
    level1 = scene()
    write("scenes/01_level1.json", level1)
    write("scenes/02_level2.json", evening(level1))
    print("enemies", ENEMY_COUNT[0])
    print("start marker y", round(start_marker_y(), 3))
