"""The mountains and the dam (level 3): snowy peaks and rocky ridges along the valley, spruce
forests, a mountain stream with its rapids, chalets and a chapel, power lines on lattice
pylons, wind turbines on the ridges, a cable car across the valley, and the dam wall holding
back the reservoir where the run ends."""
import math

import water
from sets.shapes import M, box, cone, cyl, sphere, wedge

ROCK, ROCK_LIT, SNOW = "#7f7c74", "#a19d92", "#f4f6f8"
WOOD, WOOD_DARK = "#8a5e3c", "#6a462c"
CONCRETE = "#b8b4aa"

MODELS = {
    "mtn_peak": M("A snow-capped mountain: a faceted rock cone, snow on the top and a lesser peak.", [
        cone(5.0, 8.0, [0, 0, 0], ROCK, "#8f8b82", segments=7),
        cone(2.2, 3.2, [0, 4.9, 0], "#e8ecf0", SNOW, segments=7),
        cone(3.4, 5.5, [3.0, 0, 1.6], "#77746c", "#95918a", segments=6),
        cone(1.3, 1.9, [3.0, 3.65, 1.6], "#e4e8ee", SNOW, segments=6),
        cone(2.6, 3.0, [-3.2, 0, -1.5], "#6d7a5a", "#848c70", segments=6)], "flat"),
    "mtn_ridge": M("A rocky ridge with grass on its lower slopes.", [
        sphere(1, [0, -0.4, 0], "#667a4e", ROCK, scale=[4.5, 2.6, 3.0], segments=7, rings=4),
        cone(1.6, 2.4, [1.2, 1.2, 0.4], ROCK, ROCK_LIT, segments=5),
        cone(1.1, 1.6, [-1.6, 1.0, -0.5], ROCK, ROCK_LIT, segments=5)], "flat"),
    "mtn_rock": M("Boulders fallen from the slopes.", [
        sphere(0.7, [0, 0.3, 0], ROCK, ROCK_LIT, scale=[1.2, 0.8, 1.0], segments=5, rings=3),
        sphere(0.45, [0.9, 0.2, 0.4], "#737068", "#97938a", segments=5, rings=3),
        sphere(0.35, [-0.6, 0.15, -0.5], ROCK, ROCK_LIT, segments=4, rings=3)], "flat"),
    "mtn_spruce": M("A tall dark spruce: three tiers on a short trunk.", [
        cyl(0.1, 0.5, [0, 0.25, 0], "#5a3e2a", segments=5),
        cone(0.75, 1.2, [0, 0.5, 0], "#1f4a32", "#2c5e40", segments=7),
        cone(0.6, 1.1, [0, 1.1, 0], "#22503a", "#306646", segments=7),
        cone(0.42, 1.0, [0, 1.7, 0], "#26563e", "#3a7050", segments=7)]),
    "mtn_spruce_snow": M("A spruce with snow on its tiers.", [
        cyl(0.1, 0.5, [0, 0.25, 0], "#5a3e2a", segments=5),
        cone(0.75, 1.2, [0, 0.5, 0], "#1f4a32", "#dfe8ea", segments=7),
        cone(0.6, 1.1, [0, 1.1, 0], "#22503a", "#e8eef0", segments=7),
        cone(0.42, 1.0, [0, 1.7, 0], "#26563e", SNOW, segments=7)]),
    # The water lies on the bed between the banks (water.py).
    "mtn_stream": M("A 5-unit stretch of mountain stream: a dark bed and stony banks.",
                    water.channel(5.4, bed=0.9, top=2.0, out=2.6, rise=0.26,
                                  bed_color="#35645e", bank_color="#a8a294",
                                  outer_color="#9a9688")),
    "mtn_rapids": M("White water over stones in the stream.", [
        box([1.2, 0.06, 0.3], [0, 0.06, 0], "#e8f4f4", rot=[0, 20, 0]),
        box([0.8, 0.06, 0.25], [0.6, 0.06, 0.7], "#e8f4f4", rot=[0, -15, 0]),
        sphere(0.2, [-0.5, 0.05, 0.4], ROCK, ROCK_LIT, segments=4, rings=2)]),
    "mtn_chalet": M("An alpine chalet facing -z: stone base, timber walls, a wide low roof.", [
        box([2.2, 0.5, 1.8], [0, 0.25, 0], "#9a968c"),
        box([2.0, 0.9, 1.6], [0, 0.95, 0], WOOD, "#9a6c48"),
        wedge([2.6, 0.7, 1.15], [0, 1.75, 0.575], "#4a3a30", "#5a483c"),
        wedge([2.6, 0.7, 1.15], [0, 1.75, -0.575], "#4a3a30", "#5a483c", rot=[0, 180, 0]),
        box([1.9, 0.08, 0.4], [0, 1.05, -0.95], WOOD_DARK),
        box([0.35, 0.3, 0.05], [0.5, 1.05, -0.81], "#f2e6c0", mirror=True),
        box([0.24, 0.5, 0.24], [-0.6, 2.05, 0.3], "#8a8a84")]),
    "mtn_chapel": M("A white chapel with an onion steeple.", [
        box([1.6, 1.3, 2.6], [0, 0.65, 0], "#f0ece2", "#ffffff"),
        wedge([1.8, 0.7, 1.4], [0, 1.65, 0.65], "#6a4a3a", rot=[0, 90, 0]),
        wedge([1.8, 0.7, 1.4], [0, 1.65, -0.65], "#6a4a3a", rot=[0, -90, 0]),
        box([0.8, 2.2, 0.8], [0, 1.1, -1.5], "#f0ece2", "#ffffff"),
        sphere(0.5, [0, 2.5, -1.5], "#3a5a3a", "#4a7048", segments=8, rings=5),
        cone(0.2, 0.7, [0, 2.9, -1.5], "#3a5a3a", segments=6)]),
    "mtn_pylon": M("A lattice pylon of the power line, its arms across the line (x).", [
        box([0.12, 6.0, 0.12], [0.5, 3.0, 0.5], "#8a8e92", rot=[0, 0, 4], mirror=True),
        box([0.12, 6.0, 0.12], [0.5, 3.0, -0.5], "#8a8e92", rot=[0, 0, 4], mirror=True),
        box([0.1, 0.1, 1.2], [0, 2.0, 0], "#8a8e92", rot=[45, 0, 0]),
        box([1.3, 0.1, 0.1], [0, 3.0, 0.5], "#8a8e92", rot=[0, 0, 45]),
        box([1.3, 0.1, 0.1], [0, 3.0, -0.5], "#8a8e92", rot=[0, 0, -45]),
        box([3.2, 0.12, 0.12], [0, 5.2, 0], "#7a7e82"),
        box([2.2, 0.12, 0.12], [0, 6.0, 0], "#7a7e82"),
        cone(0.35, 0.6, [0, 6.0, 0], "#7a7e82", segments=4)]),
    "mtn_wires": M("The wires of the power line between two pylons 30 apart, sagging a little.", [
        box([0.03, 0.03, 15.2], [1.5, 5.05, 7.5], "#2a2a2a", rot=[-2.5, 0, 0], mirror=True),
        box([0.03, 0.03, 15.2], [1.5, 5.05, 22.5], "#2a2a2a", rot=[2.5, 0, 0], mirror=True),
        box([0.03, 0.03, 15.2], [0, 5.85, 7.5], "#2a2a2a", rot=[-2.5, 0, 0]),
        box([0.03, 0.03, 15.2], [0, 5.85, 22.5], "#2a2a2a", rot=[2.5, 0, 0])]),
    "mtn_cable": M("The cable car's cable across the valley (x), with its end towers.", [
        box([44.0, 0.05, 0.05], [0, 8.0, 0.3], "#2a2a2a"),
        box([44.0, 0.05, 0.05], [0, 8.0, -0.3], "#2a2a2a"),
        box([0.6, 8.3, 0.6], [22.0, 4.15, 0], "#8a8e92", mirror=True),
        box([1.2, 0.4, 1.2], [22.0, 8.3, 0], "#6a6e72", mirror=True)]),
    "mtn_gondola": M("A cable car cabin hanging from its wheel carriage; it travels along +z.", [
        box([0.12, 0.9, 0.12], [0, 7.5, 0], "#3a3a3a"),
        box([1.0, 0.8, 1.3], [0, 6.7, 0], "#c0392b", "#d8483a"),
        box([1.02, 0.3, 1.32], [0, 6.85, 0], "#9fd0ea"),
        box([0.5, 0.2, 0.7], [0, 8.05, 0], "#3a3a3a")]),
    "mtn_turbine": M("A wind turbine's mast and nacelle; the rotor turns in front of it.", [
        cyl(0.28, 7.0, [0, 3.5, 0], "#eef0f2", radius_top=0.16, segments=8),
        box([0.5, 0.5, 1.4], [0, 7.1, 0.2], "#e4e6e8")]),
    "mtn_rotor": M("A wind turbine's three blades about their hub, turning about local y.", [
        cyl(0.25, 0.4, [0, 0, 0], "#e4e6e8", segments=8)] + [
        box([0.3, 0.06, 3.2], [1.7 * math.sin(a), 0.1, 1.7 * math.cos(a)], "#f4f6f8",
            rot=[0, math.degrees(a), 0]) for a in (0, 2 * math.pi / 3, 4 * math.pi / 3)]),
    "mtn_dam": M("A 10-unit stretch of the dam wall across the valley (x): the crest road, the "
                 "downstream face, buttresses and a sluice.", [
        box([10.2, 3.2, 2.0], [0, 1.6, 0], CONCRETE, "#ccc8be"),
        wedge([10.2, 3.0, 2.5], [0, 1.5, -2.2], "#a8a49a", "#bcb8ae", rot=[0, 180, 0]),
        box([10.2, 0.3, 2.4], [0, 3.35, 0.1], "#9a968c"),
        box([10.2, 0.45, 0.2], [0, 3.65, 1.2], "#c8c4ba"),
        box([10.2, 0.45, 0.2], [0, 3.65, -1.0], "#c8c4ba"),
        box([0.6, 3.2, 1.4], [0, 1.6, -3.4], "#aeaaa0"),
        box([1.6, 0.6, 0.3], [3.0, 1.0, -1.05], "#4a5058")]),
    "mtn_spillway": M("The dam's spillway: water sliding down its face into a foaming pool.", [
        wedge([3.0, 3.0, 2.5], [0, 1.5, -2.2], "#6fb8c8", "#a8dce6", rot=[0, 180, 0]),
        box([4.0, 0.06, 3.0], [0, 0.22, -4.6], "#e6f2f4"),
        box([3.0, 0.08, 1.0], [0, 0.23, -3.6], "#f4fafa")]),
    "mtn_lake": M("A 6 x 5 patch of the reservoir.", [box([6.05, 0.02, 5.05], [0, 0.01, 0], "#2f6f86")]),
    "mtn_hut": M("A stone shepherd's hut with a slab roof.", [
        box([1.2, 0.8, 1.0], [0, 0.4, 0], "#8c887e", "#a4a096"),
        wedge([1.4, 0.4, 0.6], [0, 1.0, 0.3], "#5a544a"),
        wedge([1.4, 0.4, 0.6], [0, 1.0, -0.3], "#5a544a", rot=[0, 180, 0])]),
}
