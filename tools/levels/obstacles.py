"""Obstacles of the ground and sea levels: scenery that holds a vehicle back and blocks the
turrets' line of sight (walls, buildings, rocks, woods, piers, islands).

Each obstacle is drawn with the rest of the scenery (merged into the stretch models) and gets a
collider box of its own on the layer "Obstacle", an invisible object at the top of the scene:
it meets the vehicle but not the camera's bounds. Its ground is kept clear of the furnishing
that comes later. A level lists them under `obstacles`:

- `block`: one model at (x, z) with a box `size` [w, h, d] (a house, a rock, a bunker, a tank
  trap); `rot` turns model and box about the vertical; without a model, only the box (over
  water another feature draws); `"clear": false` leaves its ground to the enemies (a gun on
  an islet or a mole), which the kit otherwise moves off it;
- `wall`: a row of one model from `x` [x0, x1] at `z`, `step` apart, boxed as one;
- `wood`: `trees` trees drawn from the level's seed in the area `x` [x0, x1], `z` [z0, z1],
  boxed as one (the trunks and crowns fill it).
"""
from common import r

HEIGHT = 2.0  # every box reaches this high: taller than any vehicle, a wall to sight rays


def collider(name, x, z, size, yaw=0.0):
    return {"name": name, "layer": "Obstacle",
            "position": [r(x), r(size[1] / 2, 3), r(z)], "rotation": [0, r(yaw, 1), 0],
            "components": [{"type": "BoxCollider", "size": [r(v, 3) for v in size]}]}


def lay(land, entries):
    """Adds the obstacles' models to the scenery and returns their collider objects."""
    out = []
    for i, e in enumerate(entries):
        kind = e["kind"]
        name = f"Obstacle{i + 1:02d}"
        if kind == "block":
            x, z = land.x_of(e["x"], e["z"]), e["z"]
            yaw = e.get("rot", 0.0)
            if e.get("model"):  # none: a collider over what another feature draws (a river)
                land.add(e.get("name", "Block"), e["model"], (x, 0, z), rot=(0, yaw, 0),
                         scale=e.get("scale"))
            w, h, d = e["size"]
            out.append(collider(name, x, z, [w, max(h, HEIGHT), d], yaw))
            pad = max(w, d) / 2 + e.get("pad", 0.3)
            if e.get("clear", True):  # false: a gun may stand on it (an islet, a mole)
                land.clear(x - pad, x + pad, z - pad, z + pad)
        elif kind == "wall":
            x0, x1 = e["x"]
            z = e["z"]
            step = e.get("step", 1.0)
            n = max(1, int(round((x1 - x0) / step)))
            for k in range(n):
                land.add(e.get("name", "Wall"), e["model"], (x0 + (k + 0.5) * (x1 - x0) / n, 0, z))
            depth = e.get("depth", 0.8)
            out.append(collider(name, (x0 + x1) / 2, z, [x1 - x0, HEIGHT, depth]))
            if e.get("clear", True):
                land.clear(x0 - 0.3, x1 + 0.3, z - depth, z + depth)
        elif kind == "wood":
            (x0, x1), (z0, z1) = e["x"], e["z"]
            for _ in range(e["trees"]):
                x = land.rng.uniform(x0 + 0.4, x1 - 0.4)
                z = land.rng.uniform(z0 + 0.4, z1 - 0.4)
                s = land.rng.uniform(*e.get("scale", [0.9, 1.3]))
                land.add("Tree", land.pick(e["model"]), (x, 0, z),
                         rot=(0, land.rng.uniform(0, 360), 0), scale=s)
            out.append(collider(name, (x0 + x1) / 2, (z0 + z1) / 2,
                                [x1 - x0 - 0.4, HEIGHT * 2, z1 - z0 - 0.4]))
            land.clear(x0, x1, z0, z1)
        else:
            raise ValueError(f"unknown obstacle {kind!r}")
    return out

