"""Enemy formations: what the player meets, placed by the second of scroll it comes into view.

A level's `enemies` are stretches of about 30 s, each a list of formations [t, kind, settings]:
an entry at t stands where the top edge of the view meets its height t seconds after the first
touch, so a description reads as the player meets it. Ground enemies take their x from `xs`
(and `large` for heavy turrets); fliers enter at `x`. `life` and `stars` override the
templates' values, and every reward is scaled by the level's `star_scale` (in steps of 5).

Kinds:
- `turrets`: a line of small turrets at `xs`, heavy ones at `large`;
- `wave`: fliers on one shared path behind an unarmed leader, under an `EnemyGroupCounter`;
  each member flies 11 % slower than the one before, so the string opens out;
- `flier`: one flier, `simple`, `armed` (fires on its own timer) or `sighted` (a volley
  whenever the aircraft is straight ahead);
- `bomber`: one bomber; `bombers`: `count` of them behind an unarmed scout on one path;
- `crossing`: two waves at once, entering from both sides and crossing the track;
- `bunkers`: unarmed hardened targets (a fortified end) at `xs`.
- `column`, `convoy`: surface columns, tanks and boats on paths (levels 6 to 15; `surface.py`).
"""
import math

import surface
from common import r

FLIER_TEMPLATES = {"simple": ("templates/flier_simple.json", "SimpleFlyEnemy", 8.0),
                   "armed": ("templates/flier_armed.json", "FlyEnemy", 7.0),
                   "sighted": ("templates/flier_sighted.json", "FlyEnemy", 7.0)}
TURRETS = {False: "templates/turret_small.json", True: "templates/turret_large.json"}
BUNKER = "templates/target_bunker.json"
GROUND_Y = 0.6  # the height of a turret's cupola: where the top edge meets it
WAVE_SLOWDOWN = 0.11


def path_points(shape, x, side):
    """A flight path relative to the entry point (x, z) where the flier waits; dz < 0 is toward
    the player. Each ends well off screen, so that an unharmed flier is counted missed there."""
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
    if shape == "crossover":
        # across the view high up, from one top corner out over the opposite side: two of
        # them mirrored cross each other well ahead of the aircraft
        return [(x, 0), (x * 0.4, -6), (-x * 0.4, -11), (-x * 1.2, -15), (-x * 2.8, -20)]
    if shape == "zigzag":
        # wide swings from edge to edge on the way down
        return [(x, 0), (-x, -10), (x, -20), (-x, -30), (x, -40), (-x, -58)]
    if shape == "loop":
        # down one side, a wide turn across the bottom of the view and out up the other side
        return [(x, 0), (x, -14), (x * 0.5, -22), (-x * 0.5, -22), (-x, -14), (-x, 10),
                (-x, 70)]
    raise ValueError(f"unknown path {shape!r}")


class Layout:
    def __init__(self, rig, star_scale, placed, bomber_y, turn=None, pace=1.0, lines=None):
        self.rig = rig
        self.lines = lines or {}  # the level's centre lines, for routes that follow one
        # Fliers fly in the vehicle's plane, or above a ground vehicle's (`flier_y`).
        self.flier_y = rig.plane
        # The turret templates, small and heavy; a level may name its own (`turret_templates`).
        self.turrets = dict(TURRETS)
        self.pace = pace  # the level's flier speeds, as a share of the templates' speeds
        # the level's turret swing (rotationSpeed) for small and heavy turrets, unless a
        # formation sets its own
        self.turn = {False: (turn or {}).get("small"), True: (turn or {}).get("large")}
        self.star_scale = star_scale
        self.bomber_y = bomber_y
        # The scenery moves ground enemies sideways off roads and water: `placed` maps each
        # scheduled (x, z) to where it ended up.
        self.placed = placed
        self.objects = []
        self.count = 0

    def stars(self, v):
        return int(5 * round(v * self.star_scale / 5))

    def path(self, name, pid, points, y):
        return {"name": name, "id": pid, "active": False, "components": [{"type": "Path"}],
                "children": [{"name": f"P{i}", "position": [r(x), y, r(z)]}
                             for i, (x, z) in enumerate(points)]}

    def flier(self, name, kind, pos, path_id, speed, life, reward, oid=None, extra=None):
        template, component, _ = FLIER_TEMPLATES[kind]
        o = {"name": name, "template": template, "position": pos,
             "components": [{"type": component, "life": life, "starsReward": self.stars(reward)},
                            {"type": "PathFollower", "path": "#" + path_id, "speed": speed}]
             + (extra or [])}
        if oid:
            o["id"] = oid
        self.count += 1
        return o

    def add(self, index, t, what, s):
        tag = f"E{index:02d}"
        if what in ("turrets", "bunkers"):
            self.ground(tag, t, what, s)
        elif what in ("wave", "flier"):
            self.flight(tag, t, what, s)
        elif what == "crossing":
            # two waves at once, mirrored: from the left and from the right
            for k, side in enumerate((1, -1)):
                wave = dict(s, x=-side * abs(s["x"]), side=side)
                self.flight(f"{tag}{'LR'[k]}", t + k * s.get("lag", 0), "wave", wave)
        elif what in ("bomber", "bombers"):
            self.bombers(tag, t, s)
        elif what in surface.KINDS:
            surface.add(self, tag, t, what, s, self.lines)
        else:
            raise ValueError(f"unknown formation {what!r}")

    def ground(self, tag, t, what, s):
        # Each ground enemy stands at the top of the scene: every drawn part's pose is worked
        # out through its parents each frame, so the shallower the cheaper.
        z = r(self.rig.top_edge_z(t, GROUND_Y))
        groups = ((False, s["xs"]), (True, s.get("large", [])))
        for large, xs in groups:
            for x in xs:
                px, pz = self.placed.get((x, z), (x, z))
                life = s["large_life"] if large else s["life"]
                reward = s["large_stars"] if large else s["stars"]
                kind = "Bunker" if what == "bunkers" else "Turret"
                k = sum(1 for o in self.objects if o["name"].startswith(tag + kind))
                if what == "bunkers":
                    self.objects.append({
                        "name": f"{tag}Bunker{k + 1}", "template": BUNKER,
                        "position": [r(px), 0, r(pz)],
                        "components": [{"type": "TargetEnemy", "life": life,
                                        "starsReward": self.stars(reward)}]})
                else:
                    enemy = {"type": "StaticEnemy", "life": life, "starsReward": self.stars(reward)}
                    # how fast the turret swings onto the aircraft: a slow one trails a moving
                    # aircraft and misses it, never a still one
                    turn = s.get("large_turn" if large else "turn", self.turn.get(large))
                    if turn is not None:
                        enemy["rotationSpeed"] = turn
                    self.objects.append({
                        "name": f"{tag}Turret{k + 1}", "template": self.turrets[large],
                        "position": [r(px), 0, r(pz)], "components": [enemy]})
                self.count += 1

    def route(self, tag, t, s, y):
        """The formation's path object at height y, entering where the top edge meets that
        height at t; returns its id and the entry point, where the fliers wait."""
        z0 = self.rig.top_edge_z(t, y)
        pts = [(x, z0 + dz) for x, dz in path_points(s["path"], s["x"], s.get("side", 1))]
        pid = f"{tag.lower()}path"
        self.objects.append(self.path(f"{tag}Path", pid, pts, y))
        return pid, [r(pts[0][0]), y, r(pts[0][1])]

    def flight(self, tag, t, what, s):
        pid, pos = self.route(tag, t, s, self.flier_y)
        if what == "flier":
            speed = s.get("speed", r(FLIER_TEMPLATES[s["kind"]][2] * self.pace))
            self.objects.append(self.flier(f"{tag}Flier", s["kind"], pos, pid, speed,
                                           s["life"], s["stars"]))
            return
        # A wave shares its path: the leader wakes the others, and the counter on their common
        # parent keeps the path until the last of them is gone.
        members = []
        pace = s.get("pace", self.pace)
        for k, kind in enumerate(s["members"]):
            speed = r(FLIER_TEMPLATES[kind][2] * pace * (1 - WAVE_SLOWDOWN * (k + 1)))
            members.append(self.flier(f"Wing{k + 1}", kind, pos, pid, speed, s["life"],
                                      s["stars"], oid=f"{tag.lower()}w{k + 1}"))
        leader = self.flier("Leader", "simple", pos, pid, r(FLIER_TEMPLATES["simple"][2] * pace),
                            s["life"], s["stars"], extra=[
                                {"type": "EnableEnemyGroup", "enemiesToEnable":
                                 ["#" + m["id"] for m in members]}])
        self.objects.append({"name": f"{tag}Wave", "components": [{"type": "EnemyGroupCounter"}],
                             "children": [leader] + members})

    def bombers(self, tag, t, s):
        pid, pos = self.route(tag, t, s, self.bomber_y)
        n = s.get("count", 1)
        speed0 = s.get("speed", 5.0)
        gap = s.get("gap", 0.7)

        def bomber(name, speed, oid=None):
            o = {"name": name, "template": "templates/bomber.json", "position": pos,
                 "components": [{"type": "FlyEnemyBomb", "life": s["life"],
                                 "starsReward": self.stars(s["stars"])},
                                {"type": "PathFollower", "path": "#" + pid, "speed": speed}]}
            if oid:
                o["id"] = oid
            self.count += 1
            return o

        if n == 1 and "scout" not in s:
            self.objects.append(bomber(f"{tag}Bomber", speed0))
            return
        # A string behind an unarmed scout that leads them in, each a little slower.
        wings = [bomber(f"Bomber{k + 1}", r(speed0 - gap * k), oid=f"{tag.lower()}b{k + 1}")
                 for k in range(n)]
        scout = s.get("scout", {"life": 2, "stars": 15})
        leader = {"name": "Leader", "template": "templates/flier_simple.json", "position": pos,
                  "components": [{"type": "SimpleFlyEnemy", "life": scout["life"],
                                  "starsReward": self.stars(scout["stars"])},
                                 {"type": "PathFollower", "path": "#" + pid, "speed": 6.0},
                                 {"type": "EnableEnemyGroup", "enemiesToEnable":
                                  ["#" + w["id"] for w in wings]}]}
        self.count += 1
        self.objects.append({"name": f"{tag}Bombers",
                             "components": [{"type": "EnemyGroupCounter"}],
                             "children": [leader] + wings})


def schedule(stretches):
    """The formations of all stretches, in order: (index from 1, t, kind, settings)."""
    out = []
    for stretch in stretches:
        for t, what, s in stretch["formations"]:
            if not stretch["from"] <= t < stretch["to"]:
                raise ValueError(f"formation at {t} s lies outside its stretch "
                                 f"{stretch['from']}-{stretch['to']} s")
            out.append((len(out) + 1, t, what, s))
    return out


def ground_positions(rig, stretches):
    """(x, z) of every ground enemy, so the scenery keeps their ground clear."""
    out = []
    for _, t, what, s in schedule(stretches):
        if what in ("turrets", "bunkers"):
            z = r(rig.top_edge_z(t, GROUND_Y))
            out += [(x, z) for x in s["xs"] + s.get("large", [])]
    return out


def enemies(rig, desc, placed, lines=None):
    """The level's enemy objects in schedule order, and how many enemies they hold."""
    layout = Layout(rig, desc["star_scale"], placed, desc["bomber_y"], desc.get("turret_turn"),
                    desc.get("flier_pace", 1.0), lines)
    layout.flier_y = desc.get("flier_y", rig.plane)
    for key, large in (("small", False), ("large", True)):
        if key in desc.get("turret_templates", {}):
            layout.turrets[large] = desc["turret_templates"][key]
    for index, t, what, s in schedule(desc["stretches"]):
        layout.add(index, t, what, s)
    return layout.objects, layout.count


def target_bunker():
    """A hardened, unarmed target: a fortified end's bunkers (a `TargetEnemy`)."""
    return {
        "name": "Bunker", "tag": "Enemy",
        "components": [
            {"type": "TargetEnemy", "life": 4, "starsReward": 10,
             "sparklesTemplate": "templates/sparks.json",
             "explosionTemplate": "templates/explosion.json",
             "animateParts": ["Bunker/Body"], "mainRenderer": "Bunker/Body"},
            {"type": "SoundSource", "sound": "explosion"}],
        "children": [
            {"name": "Body", "layer": "Enemy", "components": [
                {"type": "MeshRenderer", "model": "level1_bunker"},
                {"type": "BoxCollider", "size": [2.4, 1.6, 2.4], "center": [0, 0.8, 0]}]}]}
