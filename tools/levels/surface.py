"""Surface columns: tanks, armoured cars, patrol boats and gunships that drive paths (levels 6
to 15). A formation [t, kind, settings] enters where the view's top edge meets the ground t
seconds after the first touch; each member drives a path of its own, so a column's members
keep their spacing (`gap` units apart along the route) and each is missed on its own.

Kinds:
- `column`: `members` one-turret vehicles (`vehicle` "tank" or "patrol") in a line;
- `convoy`: `members` two-turret vehicles (`vehicle` "halftrack", "gunship" or "destroyer")
  in a line.

Settings: `route` (below), `x` (entry), `side` (1 or -1 mirrors the route), `speed` (units per
second along the path), `gap`, `life`, `stars`, `turn` (turret swing), `spread` (a line
abreast: each member `spread` units further to the side instead of `gap` further back; 0, the
default, is a line ahead). Routes, relative to the
entry (x, z), dz < 0 toward the player:
- `down`: straight down the view toward the vehicle and out past the lower edge;
- `angle`: down the view, drifting `drift` units across;
- `cross`: from one side of the view to the other, then down and out;
- `hold`: down `stop` units and halts there, a strongpoint on wheels, until it is passed;
- `line`: along one of the level's lines (`line`), downward from the entry.
"""
from common import r

VEHICLES = {"tank": ("templates/enemy_tank.json", "LandEnemy"),
            "patrol": ("templates/enemy_patrol_boat.json", "LandEnemy"),
            "halftrack": ("templates/enemy_halftrack.json", "MultiCannonLandEnemy"),
            "gunship": ("templates/enemy_gunship.json", "MultiCannonLandEnemy"),
            "destroyer": ("templates/enemy_destroyer.json", "MultiCannonLandEnemy")}
KINDS = ("column", "convoy")
# Far enough past the lower edge that a member is always missed before its path ends.
OUT = 60


def route(s, x, z0, lines):
    side = s.get("side", 1)
    shape = s["route"]
    if shape == "down":
        return [(x, z0), (x, z0 - OUT)]
    if shape == "angle":
        d = s.get("drift", 4) * side
        return [(x, z0), (x + d * 0.5, z0 - 15), (x + d, z0 - OUT)]
    if shape == "cross":
        return [(x, z0), (-x * 0.3, z0 - 10), (-x, z0 - 18), (-x * 1.2, z0 - OUT)]
    if shape == "hold":
        return [(x, z0), (x, z0 - s.get("stop", 8))]
    if shape == "line":
        line = lines[s["line"]]
        return [(line(z) + s.get("dx", 0), z) for z in range(int(z0), int(z0) - OUT - 1, -5)]
    raise ValueError(f"unknown route {shape!r}")


def add(layout, tag, t, what, s, lines):
    """Adds the formation's paths and members to `layout` (a formations.Layout)."""
    template, component = VEHICLES[s["vehicle"]]
    z = layout.rig.top_edge_z(t, 0.5)
    gap = s.get("gap", 4.0)
    spread = s.get("spread", 0)
    for k in range(s.get("members", 1)):
        # Each member waits further back along the route, and wakes when it comes on screen;
        # in a line abreast they wait side by side instead.
        if spread:
            pts = route(s, s["x"] + k * spread, z, lines)
        else:
            pts = route(s, s["x"], z + k * gap, lines)
        if s["route"] == "line":
            pts = [(px, pz) for px, pz in pts]
        pid = f"{tag.lower()}m{k + 1}path"
        layout.objects.append(layout.path(f"{tag}M{k + 1}Path", pid, pts, 0))
        enemy = {"type": component, "life": s["life"], "starsReward": layout.stars(s["stars"])}
        if "turn" in s:
            enemy["rotationSpeed"] = s["turn"]
        layout.objects.append({
            "name": f"{tag}{what.title()}{k + 1}", "template": template,
            "position": [r(pts[0][0]), 0, r(pts[0][1])],
            "components": [{"type": "PathFollower", "path": "#" + pid,
                            "speed": s.get("speed", 2.5)}, enemy]})
        layout.count += 1
