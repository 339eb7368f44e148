"""Level 1's enemies and scenery movers, written into the scene by tools/level1_content.py.

Everything is timed in seconds of scroll from the first touch: an entry at time t is placed
where the top edge of the view reaches it at t, so the schedule below reads as the player meets
it. Difficulty rises in four stretches of about 30 s (the sum of enemy life in each grows);
no stretch of the level is left without an enemy on screen for long.
"""
import math

# Kept equal to level1_content.py's camera figures (that script passes them in at the start).
CAM = {"y": 23.0, "tilt": 58.0, "fov": 52.0, "air": 3.0, "speed": 3.0}
BOMBER_Y = 6.5
# Every reward of the schedule is scaled by this, in steps of 5: the one knob that sets what a
# good run of the level pays.
STAR_SCALE = 1.4


def stars(v):
    return int(5 * round(v * STAR_SCALE / 5))


def _r(v, n=2):
    return round(v, n)


def camera_start_z():
    """The camera's z at the first touch: its lower edge on the aircraft's plane sits at z 0."""
    low = math.radians(CAM["tilt"] + CAM["fov"] / 2)
    return -(CAM["y"] - CAM["air"]) / math.tan(low)


def top_edge_z(t, y):
    """Where the view's top edge meets height y, t seconds after the first touch."""
    up = math.radians(CAM["tilt"] - CAM["fov"] / 2)
    return camera_start_z() + CAM["speed"] * t + (CAM["y"] - y) / math.tan(up)


# ---------------------------------------------------------------------------------------------
# Flight paths, relative to the entry point (x, z) where the flier waits; dz < 0 is toward the
# player. Each ends well off screen so that an unharmed flier is counted missed there.

def path_points(shape, x, side):
    s = side
    if shape == "dive":
        return [(x, 0), (x + 2 * s, -20), (x + 4 * s, -48)]
    if shape == "uturn":
        # down into the view, a turn, and back out over the top edge
        return [(x, 0), (x, -5), (x + 2 * s, -9), (x + 5 * s, -9), (x + 7 * s, -5),
                (x + 7 * s, 20), (x + 7 * s, 75)]
    if shape == "sweep":
        return [(x, 0), (x + 2.5 * s, -10), (x - 2 * s, -22), (x + 2.5 * s, -34), (x, -55)]
    if shape == "cross":
        # from one side of the view to the other, across the aircraft's track
        return [(x, 0), (x * 0.4, -14), (-x * 0.3, -26), (-x, -36), (-x * 1.6, -52)]
    raise ValueError(shape)


# ---------------------------------------------------------------------------------------------
# The schedule: (seconds, what, settings). Ground enemies take their x from `xs`; fliers enter
# at `x`. `life` and `stars` override the templates' values.

SCHEDULE = [
    # 0 - 30 s: light turrets and unarmed fliers
    (2, "turrets", {"xs": [-3, 3], "life": 3, "stars": 20}),
    (6, "wave", {"path": "dive", "x": -4, "side": 1, "members": ["simple"] * 2, "life": 2,
                 "stars": 15}),
    (10, "turrets", {"xs": [0.5], "life": 3, "stars": 20}),
    (13, "wave", {"path": "uturn", "x": 3, "side": -1, "members": ["simple"] * 2, "life": 2,
                  "stars": 15}),
    (17, "turrets", {"xs": [-5, 0, 5], "life": 3, "stars": 20}),
    (21, "flier", {"kind": "armed", "path": "dive", "x": 2, "side": -1, "life": 3,
                   "stars": 25}),
    (25, "wave", {"path": "sweep", "x": -3, "side": 1, "members": ["simple"] * 3, "life": 2,
                  "stars": 15}),
    (28, "turrets", {"xs": [-2], "life": 3, "stars": 20}),
    # 30 - 60 s: the first bombers and heavy turrets, armed wings
    (32, "bomber", {"path": "cross", "x": -7, "life": 6, "stars": 35}),
    (35, "turrets", {"xs": [-4, 4], "large": [0], "life": 4, "large_life": 8, "stars": 20,
                     "large_stars": 40}),
    (40, "wave", {"path": "dive", "x": 3, "side": -1, "members": ["sighted"] * 2, "life": 3,
                  "stars": 20}),
    (44, "turrets", {"xs": [-3, 3], "life": 4, "stars": 20}),
    (48, "wave", {"path": "uturn", "x": -4, "side": 1, "members": ["simple"] * 3, "life": 3,
                  "stars": 15}),
    (52, "flier", {"kind": "armed", "path": "sweep", "x": 1, "side": -1, "life": 4,
                   "stars": 25}),
    (55, "bomber", {"path": "dive", "x": 0, "side": 1, "life": 6, "stars": 35}),
    (58, "turrets", {"xs": [-5, 0, 5], "life": 4, "stars": 20}),
    # 60 - 90 s: armed waves, bomber pairs, mixed turret lines
    (62, "wave", {"path": "cross", "x": 7, "side": 1, "members": ["armed"] * 3, "life": 3,
                  "stars": 20}),
    (66, "turrets", {"xs": [4], "large": [-2], "life": 4, "large_life": 8, "stars": 20,
                     "large_stars": 40}),
    (70, "bombers", {"path": "cross", "x": -8, "count": 2, "life": 6, "stars": 35}),
    (74, "wave", {"path": "sweep", "x": 3, "side": -1, "members": ["simple"] * 3, "life": 3,
                  "stars": 15}),
    (78, "turrets", {"xs": [-5, 0, 5], "life": 4, "stars": 20}),
    (82, "flier", {"kind": "sighted", "path": "dive", "x": -3, "side": 1, "life": 4,
                   "stars": 25}),
    (83.5, "flier", {"kind": "sighted", "path": "dive", "x": 4, "side": -1, "life": 4,
                     "stars": 25}),
    (86, "turrets", {"xs": [3], "large": [-3], "life": 4, "large_life": 10, "stars": 20,
                     "large_stars": 40}),
    # 90 - 115 s: the defences of the airfield
    (91, "wave", {"path": "uturn", "x": 4, "side": -1,
                  "members": ["simple", "simple", "armed", "armed"], "life": 4, "stars": 20}),
    (95, "bomber", {"path": "cross", "x": 7, "life": 8, "stars": 40}),
    (97, "turrets", {"xs": [-5, 0, 5], "life": 6, "stars": 20}),
    (101, "wave", {"path": "dive", "x": -3, "side": 1, "members": ["armed"] * 3, "life": 4,
                   "stars": 20}),
    (104, "turrets", {"xs": [-3], "large": [3], "life": 6, "large_life": 12, "stars": 20,
                      "large_stars": 40}),
    (107, "bomber", {"path": "dive", "x": -1, "side": 1, "life": 8, "stars": 40}),
    (108, "flier", {"kind": "sighted", "path": "cross", "x": 6, "side": 1, "life": 4,
                    "stars": 25}),
    (108.5, "turrets", {"xs": [-5, 1, 6], "life": 6, "stars": 20}),
]

FLIER_TEMPLATES = {"simple": ("templates/flier_simple.json", "SimpleFlyEnemy", 8.0),
                   "armed": ("templates/flier_armed.json", "FlyEnemy", 7.0),
                   "sighted": ("templates/flier_sighted.json", "FlyEnemy", 7.0)}


def ground_positions():
    """(x, z) of every ground enemy, so the scenery keeps their ground clear."""
    out = []
    for t, what, s in SCHEDULE:
        if what == "turrets":
            z = _r(top_edge_z(t, 0.6))
            out += [(x, z) for x in s["xs"] + s.get("large", [])]
    return out


class Layout:
    def __init__(self, placed):
        # The scenery script moves ground enemies sideways off roads and water: `placed` maps
        # each scheduled (x, z) to where it ended up.
        self.placed = placed
        self.objects = []
        self.count = 0

    def path(self, name, pid, points, y):
        return {"name": name, "id": pid, "active": False, "components": [{"type": "Path"}],
                "children": [{"name": f"P{i}", "position": [_r(x), y, _r(z)]}
                             for i, (x, z) in enumerate(points)]}

    def flier(self, name, kind, pos, path_id, speed, life, reward, oid=None, extra=None):
        template, component, _ = FLIER_TEMPLATES[kind]
        o = {"name": name, "template": template, "position": pos,
             "components": [{"type": component, "life": life, "starsReward": stars(reward)},
                            {"type": "PathFollower", "path": "#" + path_id, "speed": speed}]
             + (extra or [])}
        if oid:
            o["id"] = oid
        self.count += 1
        return o

    def add(self, index, t, what, s):
        tag = f"E{index:02d}"
        if what == "turrets":
            # Each turret stands at the top of the scene: every drawn part's pose is worked out
            # through its parents each frame, so the shallower the cheaper.
            z = _r(top_edge_z(t, 0.6))
            for large, xs in ((False, s["xs"]), (True, s.get("large", []))):
                for x in xs:
                    px, pz = self.placed.get((x, z), (x, z))
                    life = s["large_life"] if large else s["life"]
                    reward = s["large_stars"] if large else s["stars"]
                    k = sum(1 for o in self.objects if o["name"].startswith(tag))
                    self.objects.append({"name": f"{tag}Turret{k + 1}",
                                 "template": "templates/turret_large.json" if large
                                 else "templates/turret_small.json",
                                 "position": [_r(px), 0, _r(pz)],
                                 "components": [{"type": "StaticEnemy", "life": life,
                                                 "starsReward": stars(reward)}]})
                    self.count += 1
        elif what in ("wave", "flier"):
            z0 = top_edge_z(t, CAM["air"])
            side = s.get("side", 1)
            pts = [(x, z0 + dz) for x, dz in path_points(s["path"], s["x"], side)]
            pid = f"{tag.lower()}path"
            self.objects.append(self.path(f"{tag}Path", pid, pts, CAM["air"]))
            pos = [_r(pts[0][0]), CAM["air"], _r(pts[0][1])]
            if what == "flier":
                self.objects.append(self.flier(f"{tag}Flier", s["kind"], pos, pid,
                                               FLIER_TEMPLATES[s["kind"]][2], s["life"],
                                               s["stars"]))
                return
            # A wave shares its path: the leader wakes the others, and the counter on their
            # common parent keeps the path until the last of them is gone. Each member flies a
            # little slower than the one before, so the string opens out along the path.
            members = []
            for k, kind in enumerate(s["members"]):
                speed = _r(FLIER_TEMPLATES[kind][2] * (1 - 0.11 * (k + 1)))
                members.append(self.flier(f"Wing{k + 1}", kind, pos, pid, speed, s["life"],
                                          s["stars"], oid=f"{tag.lower()}w{k + 1}"))
            leader = self.flier("Leader", "simple", pos, pid, FLIER_TEMPLATES["simple"][2],
                                s["life"], s["stars"], extra=[
                                    {"type": "EnableEnemyGroup", "enemiesToEnable":
                                     ["#" + m["id"] for m in members]}])
            self.objects.append({"name": f"{tag}Wave",
                                 "components": [{"type": "EnemyGroupCounter"}],
                                 "children": [leader] + members})
        elif what in ("bomber", "bombers"):
            z0 = top_edge_z(t, BOMBER_Y)
            side = s.get("side", 1)
            pts = [(x, z0 + dz) for x, dz in path_points(s["path"], s["x"], side)]
            pid = f"{tag.lower()}path"
            self.objects.append(self.path(f"{tag}Path", pid, pts, BOMBER_Y))
            pos = [_r(pts[0][0]), BOMBER_Y, _r(pts[0][1])]
            n = s.get("count", 1)

            def bomber(name, speed, oid=None):
                o = {"name": name, "template": "templates/bomber.json", "position": pos,
                     "components": [{"type": "FlyEnemyBomb", "life": s["life"],
                                     "starsReward": stars(s["stars"])},
                                    {"type": "PathFollower", "path": "#" + pid,
                                     "speed": speed}]}
                if oid:
                    o["id"] = oid
                self.count += 1
                return o

            if n == 1:
                self.objects.append(bomber(f"{tag}Bomber", 5.0))
                return
            # A pair behind an unarmed scout that leads them in.
            wings = [bomber(f"Bomber{k + 1}", _r(5.0 - 0.7 * k), oid=f"{tag.lower()}b{k + 1}")
                     for k in range(n)]
            leader = {"name": "Leader", "template": "templates/flier_simple.json",
                      "position": pos,
                      "components": [{"type": "SimpleFlyEnemy", "life": 2,
                                      "starsReward": stars(15)},
                                     {"type": "PathFollower", "path": "#" + pid, "speed": 6.0},
                                     {"type": "EnableEnemyGroup", "enemiesToEnable":
                                      ["#" + w["id"] for w in wings]}]}
            self.count += 1
            self.objects.append({"name": f"{tag}Bombers",
                                 "components": [{"type": "EnemyGroupCounter"}],
                                 "children": [leader] + wings})
        else:
            raise ValueError(what)


def enemies(placed):
    """The level's enemy objects, in schedule order; `placed` as for Layout."""
    layout = Layout(placed)
    for i, (t, what, s) in enumerate(SCHEDULE):
        layout.add(i + 1, t, what, s)
    return layout.objects, layout.count


# ---------------------------------------------------------------------------------------------
# Scenery movers and their models

MODELS = {
    "level1_radar_base": {"comment": "A radar post: a hut and a lattice mast.", "parts": [
        {"shape": "box", "size": [1.4, 0.8, 1.0], "position": [0, 0.4, 0], "color": "#7c8470",
         "topColor": "#8f987f"},
        {"shape": "cylinder", "radius": 0.12, "radiusTop": 0.08, "height": 1.6, "segments": 6,
         "position": [0, 1.6, 0], "color": "#5a5e60"}]},
    "level1_radar_dish": {"comment": "The dish of a radar post; it turns about its mast.",
                          "parts": [
        {"shape": "box", "size": [1.7, 0.7, 0.1], "position": [0, 0.15, 0.18],
         "rotation": [-15, 0, 0], "color": "#c8ccd0", "topColor": "#e8ecf0"},
        {"shape": "cylinder", "radius": 0.06, "height": 0.5, "segments": 6,
         "position": [0, 0.1, -0.05], "rotation": [90, 0, 0], "color": "#40444a"}]},
    "level1_windmill": {"comment": "A farm windmill: a white tower and a dark cap.", "parts": [
        {"shape": "cylinder", "radius": 0.9, "radiusTop": 0.55, "height": 3.4, "segments": 8,
         "position": [0, 1.7, 0], "color": "#e8e2d4", "topColor": "#f4efe4"},
        {"shape": "cone", "radius": 0.7, "height": 0.8, "segments": 8, "position": [0, 3.8, 0],
         "color": "#5a4a3e"}]},
    "level1_windmill_sails": {"comment": "Four sails about the hub; they turn about local y.",
                              "parts": [
        {"shape": "cylinder", "radius": 0.16, "height": 0.3, "segments": 8,
         "color": "#5a4a3e"}] + [
        {"shape": "box", "size": [0.34, 0.05, 1.9], "position": [_r(1.05 * math.sin(a)), 0.12,
                                                               _r(1.05 * math.cos(a))],
         "rotation": [0, _r(math.degrees(a)), 0], "color": "#f0e8d0"}
        for a in (0, math.pi / 2, math.pi, 3 * math.pi / 2)]},
    "level1_helicopter": {"comment": "A parked liaison helicopter.", "parts": [
        {"shape": "sphere", "radius": 0.55, "segments": 10, "rings": 6, "shading": "smooth",
         "position": [0, 0.55, 0.3], "scale": [1, 0.9, 1.3], "color": "#4f6a44"},
        {"shape": "box", "size": [0.14, 0.14, 1.6], "position": [0, 0.65, -1.0],
         "color": "#4f6a44"},
        {"shape": "box", "size": [0.06, 0.4, 0.3], "position": [0, 0.8, -1.75],
         "color": "#3e5636"},
        {"shape": "box", "size": [0.08, 0.06, 1.4], "position": [0.45, 0.05, 0.3],
         "color": "#2e2e2e"},
        {"shape": "box", "size": [0.08, 0.06, 1.4], "position": [-0.45, 0.05, 0.3],
         "color": "#2e2e2e"},
        {"shape": "cylinder", "radius": 0.06, "height": 0.25, "segments": 6,
         "position": [0, 1.1, 0.3], "color": "#2e2e2e"}]},
    "level1_rotor": {"comment": "Two blades crossing; spun fast about local y.", "parts": [
        {"shape": "box", "size": [2.6, 0.03, 0.14], "color": "#262626"},
        {"shape": "box", "size": [0.14, 0.03, 2.6], "color": "#262626"}]},
    "level1_supply_crate": {"comment": "A supply crate under its parachute.", "parts": [
        {"shape": "box", "size": [0.8, 0.6, 0.8], "position": [0, 0, 0], "color": "#8a6a3e",
         "topColor": "#a07e4c"},
        {"shape": "sphere", "radius": 1.1, "segments": 10, "rings": 4, "shading": "smooth",
         "position": [0, 2.2, 0], "scale": [1, 0.5, 1], "color": "#e8e4dc"},
        {"shape": "cylinder", "radius": 0.02, "height": 1.8, "segments": 4,
         "position": [0.5, 1.1, 0], "rotation": [0, 0, -14], "color": "#d0ccc4"},
        {"shape": "cylinder", "radius": 0.02, "height": 1.8, "segments": 4,
         "position": [-0.5, 1.1, 0], "rotation": [0, 0, 14], "color": "#d0ccc4"}]},
}


def movers():
    """Radar posts, windmills, a helicopter, traffic and supply drops: (objects, clear spots)."""
    objects = []
    clear = []

    def radar(i, x, z, speed):
        dish = f"radar{i}dish"
        clear.append((x, z))
        return {"name": f"Radar{i}", "position": [x, 0, z],
                "components": [{"type": "MeshRenderer", "model": "level1_radar_base"},
                               {"type": "RotateAnimation", "objects": ["#" + dish],
                                "time": speed}],
                "children": [{"name": "Dish", "id": dish, "position": [0, 2.45, 0],
                              "components": [{"type": "MeshRenderer",
                                              "model": "level1_radar_dish"}]}]}

    def windmill(i, x, z, yaw, speed, direction):
        sails = f"mill{i}sails"
        clear.append((x, z))
        return {"name": f"Windmill{i}", "position": [x, 0, z], "rotation": [0, yaw, 0],
                "components": [{"type": "MeshRenderer", "model": "level1_windmill"},
                               {"type": "RotateAnimation", "objects": ["#" + sails],
                                "time": speed, "direction": direction}],
                # the hub's up axis points at the view, so the sails turn face-on
                "children": [{"name": "Sails", "id": sails, "position": [0, 3.4, -0.75],
                              "rotation": [-90, 0, 0],
                              "components": [{"type": "MeshRenderer",
                                              "model": "level1_windmill_sails"}]}]}

    # All stand within the view's width (about 8 units either side of the middle at mid
    # height) and short of where the scroll stops (the ground at z 380 is the last in view).
    objects += [radar(1, 7.5, 60, 90), radar(2, -8.0, 196, 120), radar(3, -8.0, 300, 100),
                radar(4, 8.5, 347, 140)]
    objects += [windmill(1, 7.5, 30, 15, 70, "Right"), windmill(2, -8.5, 150, -10, 55, "Left"),
                windmill(3, -8.5, 262, 5, 80, "Right")]
    # The helicopter on the airfield apron, its rotor turning.
    clear.append((-8.0, 368))
    objects.append({"name": "Helicopter", "position": [-8.0, 0, 368], "rotation": [0, 200, 0],
                    "components": [{"type": "MeshRenderer", "model": "level1_helicopter"}],
                    "children": [{"name": "Rotor", "position": [0, 1.25, 0.3],
                                  "components": [{"type": "MeshRenderer",
                                                  "model": "level1_rotor"},
                                                 {"type": "RotateSelf"}]}]})
    # A lorry on each cross road, timed to cross the road while the road is in view.
    for i, (cz, t, direction) in enumerate(((36, 5, 1), (228, 68, -1), (330, 101, 1))):
        speed = 2.2
        x = -direction * speed * t * 0.15 - direction * 6
        objects.append({"name": f"Lorry{i + 1}", "position": [_r(x), 0.02, cz + 0.55 * direction],
                        "rotation": [0, 90 * direction, 0],
                        "components": [{"type": "MeshRenderer", "model": "level1_truck"},
                                       {"type": "MoveForward", "speed": speed}]})
    # Supply crates floating down over the meander; each lands and is dropped in again.
    for i in range(3):
        objects.append({"name": f"SupplyDrop{i + 1}", "layer": "Ground", "position": [0, 12, 230],
                        "components": [
                            {"type": "Rigidbody", "mass": 1, "drag": 2.5,
                             "freezeRotation": True},
                            {"type": "BoxCollider", "size": [0.8, 0.6, 0.8]},
                            {"type": "MeshRenderer", "model": "level1_supply_crate"},
                            {"type": "RespawnController", "StartingMinHeight": 7 + i,
                             "StartingMaxHeight": 11, "StartingRange": [-9, 200 + 12 * i, 18, 20],
                             "RespawnCollider": "#ground"}]})
    return objects, clear


def ground():
    """The solid ground under the whole run: bombs go off on it and crates land on it. Its
    layer touches neither the bounds nor the vehicle."""
    return {"name": "Ground", "id": "ground", "layer": "Ground", "position": [0, -0.5, 190],
            "components": [{"type": "BoxCollider", "size": [120, 1, 500]}]}


def drift(cloud, index):
    """Clouds drift: half on the wind (a world velocity), half along their own heading."""
    if index % 2:
        cloud["components"].append({"type": "MoveCam", "speed": [0.35, 0, 0.6]})
    else:
        cloud["components"].append({"type": "MoveForward", "speed": 0.5})
    return cloud
