"""The level camera, its play-area bounds and the start and end markers (docs/scenes.md).

A `Rig` holds the camera figures of one level and derives from them everything the scene rules
ask for: the start marker's y, where the camera's lower and top edges meet a height at a given
second of scroll, and the bound boxes under the camera.
"""
import math

from common import r

FIXED_STEP = 0.02  # seconds: every speed field that drives a velocity is per fixed step


class Rig:
    def __init__(self, spec):
        self.y = spec["y"]
        self.tilt = spec["tilt"]      # degrees down
        self.fov = spec["fov"]        # vertical, on the 480 x 800 reference screen
        self.plane = spec["plane"]    # the vehicle's height: 3 for aircraft, 0 on the ground
        self.scroll = spec["scroll"]  # GameCamera.speed, the scene value
        self.speed = spec["speed"]    # the same in units per second
        if abs(self.scroll * FIXED_STEP - self.speed) > 1e-9:
            raise ValueError(f"scroll {self.scroll} is not {self.speed} u/s")
        self.near = spec.get("near", 0.5)
        self.far = spec.get("far", 120)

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


def bounds(rig, spec):
    """The four bound boxes, children of the camera. The camera moves each to its edge of the
    view; here they get their upright pose and their size (see `docs/scenes.md`)."""
    center = rig.local((rig.plane - rig.y, spec.get("ahead", 10.0)))
    counter = [-rig.tilt, 0, 0]  # keeps the boxes upright in the world
    length, height, depth = spec["length"], spec["height"], spec["depth"]
    lift = spec.get("lift")  # the box's centre above the vehicle's plane
    out = []
    for name, size, outward in (("TopBound", [length, height, depth], (0, 0, 1)),
                                ("BottomBound", [length, height, depth], (0, 0, -1)),
                                ("LeftBound", [depth, height, length], (-1, 0, 0)),
                                ("RightBound", [depth, height, length], (1, 0, 0))):
        box = {"type": "BoxCollider", "size": list(size)}
        shift = spec.get("shift", 0)
        if shift or lift:
            # The inner face stays where the camera puts the bound; the box grows outward.
            box["center"] = [outward[0] * shift, lift or 0, outward[2] * shift]
        out.append({"name": name, "layer": "Bound", "position": center, "rotation": counter,
                    "components": [box]})
    return out


def objects(rig, spec):
    """The camera with its bounds, the start and end markers and the end trigger."""
    marks = spec["markers"]
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, rig.y, spec["z"]],
              "rotation": [rig.tilt, 0, 0],
              "components": [
                  {"type": "Camera", "fieldOfView": rig.fov, "nearClipPlane": rig.near,
                   "farClipPlane": rig.far, "clearFlags": "Sky"},
                  {"type": "GameCamera", "speed": rig.scroll, "levelStartPosition": "#start",
                   "levelEndPosition": "#finish"}],
              "children": bounds(rig, spec["bounds"])}
    trigger = spec["trigger"]
    return [
        camera,
        {"name": "LevelStart", "id": "start",
         "position": [0, r(rig.start_marker_y(), 3), marks["start"]]},
        {"name": "LevelFinish", "id": "finish", "position": [0, rig.plane, marks["finish"]]},
        {"name": "LevelEnd", "tag": "LevelEnd", "position": [0, rig.plane, marks["end"]],
         "components": [{"type": "BoxCollider", "size": trigger, "isTrigger": True}]},
    ]
