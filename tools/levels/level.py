"""One level built from its description (`levelNN.json`): the scene and its stretch models.

The scene's objects come in a fixed order: the camera with its bounds and the markers, the
light and sky, the text restyler, the level controller with the interface, the scenery
stretches, the scenery's water surfaces (water.py), the clouds, the enemies, the movers, the
obstacles' colliders, a sea level's water (seas.py) and the solid floor. Every enemy and mover
stands at the top of the scene: each drawn part's pose is worked out through its parents every
frame, so the shallower the cheaper.
"""
import random

import atmosphere
import camera
import formations
import movers
import obstacles
import scenery
import seas
import terrain
import water
import level_ui as ui


def build(out, d):
    """Writes level `d`'s stretch models and returns (scene, number of enemies)."""
    index = d["index"]
    rig = camera.Rig(d["camera"])
    foes = d["enemies"]
    ground_enemies = formations.ground_positions(rig, foes["stretches"])
    mover_objects, mover_spots = movers.movers(d.get("movers", []))

    land = scenery.Ground(d.get("lines", {}), random.Random(d["seed"]))
    scenery.lay(land, d["scenery"]["layout"], scenery.LAYOUT)
    blockers = obstacles.lay(land, d.get("obstacles", []))
    keep = d["scenery"]["keep_clear"]
    placed = land.place_targets(ground_enemies, keep["enemy_pad"], keep["enemy"])
    land.keep_clear(mover_spots, keep["mover"])
    scenery.lay(land, d["scenery"]["furnishing"], scenery.FURNISHING)

    g = d["ground"]
    parts = terrain.tiles(g["tiles"])
    for p in g.get("patches", []):
        parts += terrain.patches(p, land.lines)
    # With water laid by the scenery, what lies by the water is drawn apart from the dry land,
    # which the water's refraction leaves out.
    wet = land.water.wet if "scenery_water" in d else None
    stretches = terrain.stretches(out, index, d["chunk"], parts, land.items, wet=wet,
                                  dry_layer=water.DRY_LAND)

    # The water the scenery lays (rivers, lakes, a coast) is `scenery_water`; a sea level's
    # one open sea is `water`. Both would give two plain twins one id.
    if "water" in d and "scenery_water" in d:
        raise ValueError(f"level {index}: both `water` and `scenery_water`; a level has one")
    waters = water.objects(out, index, d.get("scenery_water"), land.water)
    objects = camera.objects(rig, d["camera"])
    # A level with water names its sun, which the water's glints follow.
    sun = atmosphere.sun(d["sun"])
    if "water" in d or waters:
        sun = seas.named_sun(sun)
    objects += [sun, atmosphere.render_settings(d["sky"]),
                {"name": "fontsSizeManagement",
                 "components": [{"type": "fontsSizeManagement", "color": d["text_color"]}]},
                # The level controller with the whole level interface (templates/level_ui.json);
                # the level sets only its own fields, music and intro banner.
                ui.placed(index, dict(d["gameplay"], **water.gameplay_fields(waters)),
                          music=d["music"])]
    objects.append({"name": "Scenery", "children": stretches})
    objects += waters
    if "clouds" in d:
        objects.append(atmosphere.clouds(d["clouds"]))
    enemies, count = formations.enemies(rig, foes, dict(zip(ground_enemies, placed)), land.lines)
    objects += enemies
    objects += mover_objects
    objects += blockers
    if "water" in d:
        objects += seas.water(d["water"])
    objects.append(terrain.floor(g["floor"]))
    return {"name": d["name"], "objects": objects}, count

