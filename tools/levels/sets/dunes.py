"""The dune sea (level 9): a caravan track winding between tall orange dunes in the late
afternoon, sandstone outcrops, oases of date palms round green pools with mudbrick houses,
walls and a well, burnt-out lorries, camel caravans and the windpumps that lift the oases'
water. Dunes, outcrops, walls and wrecks hold a tank back and hide the gun nests behind them;
ripples, scrub and the far dunes only look the part."""
import math

from sets.shapes import M, box, cone, cyl, sphere, wedge

SAND, SAND_LIT, SAND_DARK = "#dc9c5c", "#f0b878", "#b87a44"
ROCK, ROCK_LIT, ROCK_DARK = "#b0683e", "#cc8050", "#86482a"
MUD, MUD_LIT, MUD_DARK = "#c48a58", "#d8a06c", "#9a6a40"
PALM, PALM_LIT, TRUNK = "#4e7a30", "#6a9a3c", "#7a5a3a"


def fronds(y, length, color, lit, droop=28, n=7):
    """A crown of palm fronds: flat blades fanned out and drooping from the top of a trunk."""
    parts = []
    reach = length * 0.45 * math.cos(math.radians(droop))
    for k in range(n):
        a = 2 * math.pi * k / n + 0.2
        parts.append(box([0.28, 0.05, length], [0.12 + reach * math.sin(a), y,
                                                reach * math.cos(a)], color, lit,
                         rot=[-droop, math.degrees(a), 0]))
    return parts


MODELS = {
    "dunes_track": M("A 5 x 5 stretch of the caravan track: packed sand with tyre ruts.", [
        box([3.2, 0.02, 5.05], [0, 0.01, 0], "#f0d2a2"),
        box([0.28, 0.022, 5.05], [-0.75, 0.012, 0], "#cfa572"),
        box([0.28, 0.022, 5.05], [0.75, 0.012, 0], "#cfa572")]),
    "dunes_dune": M("A tall dune with a sharp crest and a dark lee, about 4 x 1.8 x 3.", [
        sphere(1, [0, 0.0, 0.35], SAND_DARK, SAND, scale=[2.1, 1.8, 1.35], segments=9, rings=4),
        sphere(1, [0.25, 0.0, -0.35], SAND, SAND_LIT, scale=[1.9, 1.6, 1.2], segments=8,
               rings=4),
        box([3.0, 0.06, 0.08], [0.1, 1.62, 0.0], "#f6c88c", rot=[0, 8, 0])], "flat"),
    "dunes_dune_far": M("A great dune at the edge of the dune sea.", [
        sphere(1, [0, -0.6, 0.5], SAND_DARK, SAND, scale=[5.5, 3.2, 3.0], segments=10, rings=4),
        sphere(1, [0.8, -0.5, -0.8], SAND, SAND_LIT, scale=[4.6, 2.8, 2.6], segments=9,
               rings=4)], "flat"),
    "dunes_ripples": M("Wind ripples in the sand.", [
        box([2.4, 0.012, 0.1], [0, 0.006, -0.6 + 0.4 * k], "#c88a50", rot=[0, 4 * k - 6, 0])
        for k in range(4)]),
    "dunes_rock": M("A sandstone outcrop in red and tan layers, about 2.6 x 1.8 x 2.2.", [
        cyl(1.35, 0.7, [0, 0.35, 0], ROCK_DARK, ROCK, radius_top=1.2, segments=7),
        cyl(1.15, 0.6, [0.1, 1.0, 0.05], ROCK, ROCK_LIT, radius_top=1.0, segments=7),
        cyl(0.8, 0.5, [-0.15, 1.55, -0.1], "#c07a4c", "#d89060", radius_top=0.6, segments=6),
        sphere(0.5, [1.1, 0.2, 0.8], ROCK_DARK, ROCK, segments=5, rings=3)], "flat"),
    "dunes_butte": M("A tall sandstone butte far off the track.", [
        cyl(3.2, 1.4, [0, 0.7, 0], ROCK_DARK, ROCK, radius_top=2.8, segments=8),
        cyl(2.6, 3.0, [0, 2.9, 0], ROCK, ROCK_LIT, radius_top=2.2, segments=7),
        cyl(2.3, 0.4, [0, 4.6, 0], "#d89060", segments=7)], "flat"),
    "dunes_palm": M("A date palm: a leaning ringed trunk and a crown of drooping fronds.", [
        cyl(0.13, 2.4, [0.12, 1.2, 0], TRUNK, "#8e6a46", radius_top=0.1, segments=6,
            rot=[0, 0, -6]),
        cyl(0.15, 0.1, [0.05, 0.6, 0], "#5e4430", segments=6),
        cyl(0.13, 0.1, [0.15, 1.5, 0], "#5e4430", segments=6)] +
        fronds(2.45, 1.3, PALM, PALM_LIT) + [
        sphere(0.14, [0.25, 2.3, 0.1], "#a0521e", segments=5, rings=3),
        sphere(0.12, [0.05, 2.28, -0.15], "#b8662a", segments=5, rings=3)]),
    "dunes_pool": M("An oasis pool: blue-green water in a ring of grass and reeds.", [
        cyl(3.0, 0.02, [0, 0.01, 0], "#86a04a", segments=12, scale=[1.4, 1, 1.0]),
        cyl(2.3, 0.03, [0, 0.02, 0], "#2f8c8a", segments=12, scale=[1.4, 1, 1.0]),
        cyl(1.4, 0.035, [0.3, 0.025, 0.2], "#46a8a0", segments=10, scale=[1.4, 1, 1.0])] + [
        cone(0.14, 0.7, [2.9 * c, 0.35, 2.1 * s], "#5a8a34", segments=4)
        for c, s in ((1, 0), (0.7, 0.7), (-0.2, 0.95), (-0.9, 0.3), (-0.6, -0.75),
                     (0.4, -0.9))]),
    "dunes_reeds": M("A clump of reeds.", [
        cone(0.12, 0.8, [0.15 * k - 0.2, 0.4, 0.1 * (k % 2)], "#5a8a34", "#7aa844", segments=4)
        for k in range(4)]),
    "dunes_scrub": M("A dry thorn bush.", [
        sphere(1, [0, 0.22, 0], "#8a7a44", "#a08e52", segments=6, rings=4,
               scale=[0.5, 0.3, 0.42])]),
    "dunes_mudwall": M("A mudbrick wall section, 1 wide, with a crenel on top.", [
        box([1.02, 1.0, 0.5], [0, 0.5, 0], MUD, MUD_LIT),
        box([0.4, 0.25, 0.5], [0.25, 1.12, 0], MUD, MUD_LIT),
        box([1.02, 0.08, 0.54], [0, 0.04, 0], MUD_DARK)]),
    "dunes_house": M("A domed mudbrick house with a dark door, 2.2 x 1.9 x 2.2.", [
        box([2.2, 1.2, 2.2], [0, 0.6, 0], MUD, MUD_LIT),
        sphere(0.95, [0, 1.2, 0], MUD, "#e0b07a", segments=8, rings=3, scale=[1, 0.7, 1]),
        box([0.45, 0.7, 0.05], [0.3, 0.35, -1.11], "#3e2a1c"),
        box([0.25, 0.25, 0.05], [-0.6, 0.8, -1.11], "#3e2a1c")]),
    "dunes_well": M("A stone well with its wooden sweep.", [
        cyl(0.6, 0.5, [0, 0.25, 0], "#b8a080", "#c8b090", segments=10),
        cyl(0.45, 0.52, [0, 0.26, 0], "#2a4a50", segments=10),
        box([0.08, 1.3, 0.08], [0.7, 0.65, 0], "#6a4a30"),
        box([2.0, 0.07, 0.07], [0.4, 1.3, 0], "#6a4a30", rot=[0, 0, 14])]),
    "dunes_wreck": M("A burnt-out lorry half buried in sand.", [
        box([0.9, 0.7, 0.9], [0, 0.4, 1.0], "#4a3a30", "#5a4838"),
        box([1.0, 0.5, 2.0], [0, 0.35, -0.5], "#3e342c", "#524438"),
        box([1.2, 0.3, 2.6], [0, 0.1, 0.0], SAND_DARK, SAND),
        cyl(0.3, 0.2, [0.55, 0.25, 1.0], "#222222", rot=[0, 0, 90], segments=8)]),
    "dunes_tent": M("A black tent of goat hair with striped flaps.", [
        wedge([2.6, 0.9, 1.1], [0, 0.45, 0.55], "#2e2622", "#443a32"),
        wedge([2.6, 0.9, 1.1], [0, 0.45, -0.55], "#3a302a", "#4e4238", rot=[0, 180, 0]),
        box([2.65, 0.05, 0.18], [0, 0.32, -0.9], "#d8483a"),
        box([2.65, 0.05, 0.18], [0, 0.32, 0.9], "#e8d8b0")]),
    "dunes_crates": M("A supply dump: crates and fuel drums under a sand-coloured net.", [
        box([0.8, 0.6, 0.8], [-0.5, 0.3, 0], "#7a6a44"),
        box([0.8, 0.6, 0.8], [0.4, 0.3, 0.2], "#6e5e3a"),
        cyl(0.28, 0.6, [0.2, 0.3, -0.7], "#4f6a44", segments=8),
        box([2.2, 0.05, 1.9], [0, 0.75, 0], "#c8a06a", rot=[0, 0, 4])]),
    "dunes_camel": M("A camel heading +z: humped body on long legs, a long neck.", [
        box([0.5, 0.45, 1.1], [0, 1.05, 0], "#b88a5a", "#caa070"),
        sphere(0.3, [0, 1.35, -0.05], "#b88a5a", "#caa070", segments=6, rings=3,
               scale=[1, 0.9, 1.3]),
        box([0.18, 0.6, 0.2], [0, 1.3, 0.6], "#b88a5a", rot=[-35, 0, 0]),
        box([0.2, 0.2, 0.4], [0, 1.6, 0.85], "#a87a4a"),
        box([0.1, 0.85, 0.1], [0.16, 0.42, 0.4], "#9a6e44", mirror=True),
        box([0.1, 0.85, 0.1], [0.16, 0.42, -0.4], "#9a6e44", mirror=True),
        box([0.55, 0.12, 0.5], [0, 1.3, -0.05], "#c0392b")]),
    "dunes_windpump": M("An oasis windpump: a lattice tower with a tank beside it.", [
        box([0.08, 4.0, 0.08], [0.45, 2.0, 0.45], "#6a6e72", rot=[-6, 0, 6], mirror=True),
        box([0.08, 4.0, 0.08], [0.45, 2.0, -0.45], "#6a6e72", rot=[6, 0, 6], mirror=True),
        box([0.9, 0.06, 0.06], [0, 1.4, 0.38], "#6a6e72"),
        box([0.9, 0.06, 0.06], [0, 2.8, 0.28], "#6a6e72"),
        box([0.2, 0.25, 0.6], [0, 4.0, 0.1], "#8a8e92"),
        box([0.05, 0.6, 0.8], [0, 4.1, 0.75], "#c0392b"),
        cyl(0.7, 0.9, [1.3, 0.45, 0], "#8a8e92", "#a0a4a8", segments=10)]),
    "dunes_windwheel": M("The windpump's wheel of blades, turning about local y.", [
        box([0.14, 0.02, 0.7], [0.42 * math.sin(a), 0, 0.42 * math.cos(a)], "#e8e4d8",
            rot=[0, math.degrees(a), 0]) for a in [k * math.pi / 5 for k in range(10)]] + [
        cyl(0.12, 0.1, [0, 0, 0], "#3a3a3a", segments=6)]),
}
