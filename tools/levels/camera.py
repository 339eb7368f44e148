"""The level camera, its play-area bounds and the start and end markers (docs/scenes.md).

A `Rig` holds the camera figures of one level and derives from them everything the scene rules
ask for: the start marker's y, where the camera's lower and top edges meet a height at a given
second of scroll, and the bound boxes under the camera.
"""
import math

from common import r

FIXED_STEP = 0.02  # seconds: every speed field that drives a velocity is per fixed step


class Rig:
    def __init__(self, desc):
        self.y = desc["y"]
        self.tilt = desc["tilt"]      # degrees down
        self.fov = desc["fov"]        # vertical, on the 480 x 800 reference screen
        self.plane = desc["plane"]    # the vehicle's height: 3 for aircraft, 0 on the ground
        self.scroll = desc["scroll"]  # GameCamera.speed, the scene value
        self.speed = desc["speed"]    # the same in units per second
        if abs(self.scroll * FIXED_STEP - self.speed) > 1e-9:
            raise ValueError(f"scroll {self.scroll} is not {self.speed} u/s")
        self.near = desc.get("near", 0.5)
        self.far = desc.get("far", 120)

    def start_marker_y(self):
        """The marker's y: camera y plus the depth, along the view, of the vehicle's plane at
        the view's lower edge, so that getLowerBound() is the lower edge where it moves."""
        t = math.radians(self.tilt)
        f = math.radians(self.fov / 2)
        d = (self.y - self.plane) / (math.sin(t) + math.tan(f) * math.cos(t))
        return self.y + d

    def local(self, world_offset):
        """Local position under the camera of a world offset (y, z) from it."""
        t = math.radians(self.tilt)
        # Local up (0, cos t, sin t) and forward (0, -sin t, cos t) in world terms.
        wy, wz = world_offset
        ly = wy * math.cos(t) + wz * math.sin(t)
        lz = -wy * math.sin(t) + wz * math.cos(t)
        return [0.0, round(ly, 3), round(lz, 3)]

    def camera_start_z(self):
        """The camera's z at the first touch: its lower edge on the vehicle's plane sits at z 0
        of the start marker."""
        low = math.radians(self.tilt + self.fov / 2)
        return -(self.y - self.plane) / math.tan(low)

    def top_edge_z(self, t, y):
        """Where the view's top edge meets height y, t seconds after the first touch."""
        up = math.radians(self.tilt - self.fov / 2)
        return self.camera_start_z() + self.speed * t + (self.y - y) / math.tan(up)

    def lower_edge_z(self, t, y):
        """Where the view's lower edge meets height y, t seconds after the first touch."""
        low = math.radians(self.tilt + self.fov / 2)
        return self.camera_start_z() + self.speed * t + (self.y - y) / math.tan(low)


TOP_MARGIN = 1.7   # the camera puts "TopBound" this far beyond the top edge at depth y
NEAR_FACE = 0.5    # the inner face of a bound's box lies this far inside its place


def bounds(rig, desc):
    """The four bound boxes, children of the camera, which moves each to its edge of the view.

    Shots find hits with a vertical line 15 units either side of them, and a query never
    reports a box its line starts in: so each box stays below the top end of the hit line of a
    shot near the ground (`height` about the vehicle's plane), and is `depth` deep so that no
    shot passes it between two frames. The boxes grow outward from their inner faces. The side
    and bottom faces stay where the camera's places put them, just outside the view at the
    vehicle's plane; the camera places "TopBound" by the top edge at the depth of its own height,
    well inside the view on a tilted camera, so that box is moved out until its inner face lies
    on the top edge at the vehicle's plane: shots go out of sight before they are removed, and
    every enemy on screen can be reached.
    """
    center = rig.local((rig.plane - rig.y, desc.get("ahead", 10.0)))
    counter = [-rig.tilt, 0, 0]  # keeps the boxes upright in the world
    length, height, depth = desc["length"], desc["height"], desc["depth"]
    half = depth / 2
    out_ = half - NEAR_FACE
    up = math.radians(rig.tilt - rig.fov / 2)
    place = rig.y * math.cos(up) / math.cos(math.radians(rig.fov / 2)) + TOP_MARGIN
    edge = (rig.y - rig.plane) / math.tan(up)
    top = edge - place + half
    out = []
    boxes = [("TopBound", [length, height, depth], [0, 0, r(top, 3)]),
             ("BottomBound", [length, height, depth], [0, 0, -out_]),
             ("LeftBound", [depth, height, length], [-out_, 0, 0]),
             ("RightBound", [depth, height, length], [out_, 0, 0])]
    # The ground and sea levels have no bottom bound (`"bottom": false`): a vehicle that falls
    # behind the view is lost instead, and the camera leaves such a box where it stands.
    if not desc.get("bottom", True):
        boxes = [b for b in boxes if b[0] != "BottomBound"]
    for name, size, shift in boxes:
        out.append({"name": name, "layer": "Bound", "position": center, "rotation": counter,
                    "components": [{"type": "BoxCollider", "size": size, "center": shift}]})
    return out


def objects(rig, desc):
    """The camera with its bounds, the start and end markers and the end trigger."""
    marks = desc["markers"]
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, rig.y, desc["z"]],
              "rotation": [rig.tilt, 0, 0],
              "components": [
                  {"type": "Camera", "fieldOfView": rig.fov, "nearClipPlane": rig.near,
                   "farClipPlane": rig.far, "clearFlags": "Sky"},
                  {"type": "GameCamera", "speed": rig.scroll, "levelStartPosition": "#start",
                   "levelEndPosition": "#finish"}],
              "children": bounds(rig, desc["bounds"])}
    trigger = desc["trigger"]
    return [
        camera,
        {"name": "LevelStart", "id": "start",
         "position": [0, r(rig.start_marker_y(), 3), marks["start"]]},
        {"name": "LevelFinish", "id": "finish", "position": [0, rig.plane, marks["finish"]]},
        {"name": "LevelEnd", "tag": "LevelEnd", "position": [0, rig.plane, marks["end"]],
         "components": [{"type": "BoxCollider", "size": trigger, "isTrigger": True}]},
    ]
