#!/usr/bin/env python3
"""Writes every level's scene and models, the level interface and the vehicle templates.

    python3 tools/levels/build.py              every level, into assets/
    python3 tools/levels/build.py --level 3    one level (and the shared templates)
    python3 tools/levels/build.py --out DIR    into another assets folder (tests)

A level is described by `levelNN.json` beside this file (data: length, camera, light, the
scenery, the enemy stretches, the movers, the seed); the kit's modules hold the shared pieces.
The output is deterministic: an unchanged description writes the same bytes.
"""
import argparse
import glob
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.dirname(HERE))  # tools/: the level interface, shared with the menus
sys.dont_write_bytecode = True  # a build leaves nothing behind but the assets it writes

import common  # noqa: E402
import formations  # noqa: E402
import ground_vehicles  # noqa: E402
import level  # noqa: E402
import sets  # noqa: E402
import surface_enemies  # noqa: E402
import level_ui as ui  # noqa: E402
import vehicles  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))


def descriptions():
    out = {}
    for path in sorted(glob.glob(os.path.join(HERE, "level[0-9][0-9].json"))):
        with open(path) as f:
            d = json.load(f)
        out[d["index"]] = d
    return out


def scene_file(d):
    return f"scenes/{d['index']:02d}_{d['file']}.json"


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--level", type=int, action="append", help="build only this level")
    p.add_argument("--out", default=ASSETS, help="the assets folder to write into")
    p.add_argument("--quiet", action="store_true")
    args = p.parse_args(argv)

    out = common.Output(args.out)
    out.write(ui.TEMPLATE, ui.template())
    with open(os.path.join(HERE, "aircraft.json")) as f:
        vehicles.write(out, json.load(f))
    ground_vehicles.write(out, ground_vehicles.load())
    surface_enemies.write(out)
    out.write(formations.BUNKER, formations.target_bunker())
    for name, model in sets.models().items():
        out.write(f"models/{name}.json", model)

    all_levels = descriptions()
    for index in args.level or sorted(all_levels):
        if index not in all_levels:
            p.error(f"no description of level {index} (tools/levels/level{index:02d}.json)")
        d = all_levels[index]
        scene, count = level.build(out, d)
        out.write(scene_file(d), scene)
        if not args.quiet:
            print(f"level {index}: {count} enemies")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
