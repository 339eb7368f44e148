"""Shared helpers of the level kit: rounding, scenery objects, and the output folder.

Everything the kit writes goes through `Output`, as JSON with a one-space indent and a final
newline, so that an unchanged description writes the same bytes on every run and machine.
"""
import json
import os


def r(v, n=2):
    return round(v, n)


def obj(name, model, pos, rot=None, scale=None, color=None, layer=None):
    """A scenery object drawn with one model (later merged into its stretch's model)."""
    o = {"name": name, "position": [r(p) for p in pos]}
    if rot:
        o["rotation"] = [r(a, 1) for a in rot]
    if scale is not None:
        o["scale"] = ([r(s, 3) for s in scale] if isinstance(scale, (list, tuple))
                      else [r(scale, 3)] * 3)
    c = {"type": "MeshRenderer", "model": model}
    if color:
        c["color"] = color
    o["components"] = [c]
    if layer:
        o["layer"] = layer
    return o


class Output:
    """An assets folder the kit writes into (the game's own, or a scratch copy for tests)."""

    def __init__(self, root):
        self.root = root
        self.written = []

    def path(self, rel):
        return os.path.join(self.root, rel)

    def write(self, rel, data):
        full = self.path(rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
        self.written.append(rel)

    def remove(self, folder, prefix):
        """Removes the files of `folder` whose names start with `prefix` (stale stretches)."""
        full = self.path(folder)
        if not os.path.isdir(full):
            return
        for name in sorted(os.listdir(full)):
            if name.startswith(prefix):
                os.remove(os.path.join(full, name))
