"""Models of the farmland (level 1) and the movers other levels share: radar posts, windmills,
a helicopter, supply crates."""
import math

import water


def _r(v, n=2):
    return round(v, n)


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
    # The river's bed and banks: the water lies on it (water.py), its edge under the banks.
    "level1_river": {"comment": "A 10-unit stretch of river along z: a dark bed under the "
                                "water and sandy banks rising above it.",
                     "parts": water.channel(10.4, bed=1.6, top=2.9, out=3.5, rise=0.26,
                                            bed_color="#3c5f5a", bank_color="#c9b27a",
                                            outer_color="#b9a46e")},
}

