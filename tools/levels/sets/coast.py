"""The coast and its harbour (level 2): beach, sea, quays and piers, cargo ships, cranes,
warehouses and container stacks, white houses with terracotta roofs, umbrella pines, rocks and
cliffs, a lighthouse, fishing boats and the harbour fort."""
import math

import water
from sets.shapes import M, box, cone, cyl, plane, sphere, wedge

SAND, WET, FOAM = "#e6d49c", "#cdb67c", "#f4f8f8"
SHALLOW, SEA, DEEP = "#4fb8c8", "#2f86b4", "#27709e"
STONE, CONCRETE = "#9c968a", "#b4b0a6"
ROOF, WALL = "#c4603c", "#f2ede2"

def sea_panes(a, b):
    """Six panes (3 x 2) of two shades: the sea's surface is not one flat colour."""
    return [plane([2.02, 2.53], [-2.0 + 2.0 * i, 0.004, -1.25 + 2.5 * j], a if (i + j) % 2 else b)
            for i in range(3) for j in range(2)]


MODELS = {
    # A 5-unit stretch of shore seen from the land side (-x) to the sea (+x): dry sand rising
    # a little above the water (water.py), then wet sand sloping down under it to the sea bed,
    # `coast_sea`; the waterline, where the shader draws the surf, lies about x = 0.
    "coast_shore": M("A 5-unit stretch of shore along z: dry sand, and wet sand sloping under "
                     "the sea.", water.shore(5.4, land=-3.5, top=-1.2, sea=4.0, rise=0.26,
                                             land_color=SAND, sand_color=WET)),
    "coast_sea": M("A 6 x 5 patch of open sea, in six panes of two shades.",
                   sea_panes(SEA, "#3088b7")),
    "coast_sea_deep": M("A 6 x 5 patch of deeper sea, in six panes of two shades.",
                        sea_panes(DEEP, "#28729f")),
    "coast_wave": M("A line of foam on the open sea.", [
        box([1.6, 0.01, 0.18], [0, 0.012, 0], "#d8eef2"),
        box([0.9, 0.01, 0.14], [1.0, 0.012, 0.3], "#d8eef2")]),
    "coast_quay": M("A 5-unit stretch of stone quay edging the harbour, with a bollard.", [
        box([4.0, 0.5, 5.4], [-1.0, 0.25, 0], CONCRETE, "#c8c4ba"),
        box([0.3, 0.55, 5.4], [0.85, 0.27, 0], "#7d786e"),
        cyl(0.12, 0.25, [0.5, 0.62, 1.2], "#3c3c3c")]),
    "coast_pier": M("A concrete pier running out to sea (+x), 14 long, with bollards.", [
        box([14.0, 0.45, 2.4], [7.0, 0.25, 0], CONCRETE, "#c2beb4"),
        box([14.0, 0.1, 0.2], [7.0, 0.5, 1.1], "#7d786e"),
        box([14.0, 0.1, 0.2], [7.0, 0.5, -1.1], "#7d786e")] +
        [cyl(0.11, 0.22, [2.0 + 3.0 * k, 0.58, 0.85], "#333333") for k in range(4)] +
        [cyl(0.11, 0.22, [3.5 + 3.0 * k, 0.58, -0.85], "#333333") for k in range(4)]),
    "coast_warehouse": M("A long harbour warehouse with a shallow roof and loading doors.", [
        box([3.6, 1.8, 6.5], [0, 0.9, 0], "#c9b9a0", "#d8cab2"),
        wedge([6.6, 0.5, 1.9], [0, 2.05, 0.95], "#8a5a48", rot=[0, 90, 0]),
        wedge([6.6, 0.5, 1.9], [0, 2.05, -0.95], "#8a5a48", rot=[0, -90, 0]),
        box([0.06, 1.1, 1.2], [1.82, 0.55, -1.8], "#6d5a48"),
        box([0.06, 1.1, 1.2], [1.82, 0.55, 0.0], "#6d5a48"),
        box([0.06, 1.1, 1.2], [1.82, 0.55, 1.8], "#6d5a48")]),
    "coast_containers": M("A stack of shipping containers, three colours.", [
        box([2.4, 0.9, 1.0], [0, 0.45, 0], "#c0392b", "#d0493b"),
        box([2.4, 0.9, 1.0], [0, 0.45, 1.05], "#2e6da4", "#3e7db4"),
        box([2.4, 0.9, 1.0], [0, 0.45, -1.05], "#2f8f4e", "#3f9f5e"),
        box([2.4, 0.9, 1.0], [0, 1.35, 0.5], "#e0a020", "#f0b030"),
        box([2.4, 0.9, 1.0], [0, 1.35, -0.55], "#c0392b", "#d0493b")]),
    "coast_ship": M("A cargo ship moored along z: hull, deck cargo, bridge and funnel.", [
        box([2.6, 1.0, 11.0], [0, 0.3, 0], "#3b4652", "#4a5663"),
        wedge([2.6, 1.0, 1.6], [0, 0.3, 6.3], "#3b4652", rot=[0, 180, 0]),
        box([2.62, 0.25, 11.0], [0, -0.1, 0], "#a33a2a"),
        box([2.3, 0.08, 10.6], [0, 0.84, 0], "#6a6f66"),
        box([2.0, 0.8, 1.2], [0, 1.28, 2.8], "#c0392b"),
        box([2.0, 0.8, 1.2], [0, 1.28, 1.5], "#2e6da4"),
        box([2.0, 0.8, 1.2], [0, 1.28, 0.2], "#e0a020"),
        box([2.0, 0.8, 1.2], [0, 2.08, 1.5], "#2f8f4e"),
        box([2.2, 1.5, 2.0], [0, 1.6, -3.5], WALL, "#ffffff"),
        box([2.3, 0.3, 0.6], [0, 2.45, -2.9], "#8fc6e8"),
        cyl(0.35, 1.0, [0, 2.6, -4.3], "#c0392b", "#222222")]),
    "coast_boat": M("A small fishing boat heading +z: hull, wheelhouse, mast.", [
        box([0.9, 0.4, 2.2], [0, 0.15, 0], "#f2f2ea", "#ffffff"),
        wedge([0.9, 0.4, 0.7], [0, 0.15, 1.45], "#f2f2ea", rot=[0, 180, 0]),
        box([0.92, 0.1, 2.2], [0, -0.02, 0], "#2e6da4"),
        box([0.6, 0.5, 0.6], [0, 0.6, -0.3], "#d8d2c4", "#e8e2d4"),
        cyl(0.03, 1.3, [0, 1.0, 0.5], "#5a4a3e"),
        box([0.8, 0.02, 1.4], [0, 0.02, -1.9], "#e8f4f6")]),
    "coast_crane_base": M("A harbour crane's portal: four legs and the machine house.", [
        box([0.25, 3.0, 0.25], [1.0, 1.5, 1.0], "#d9a520", mirror=True),
        box([0.25, 3.0, 0.25], [1.0, 1.5, -1.0], "#d9a520", mirror=True),
        box([2.4, 0.35, 2.4], [0, 3.1, 0], "#c8941a"),
        box([1.2, 1.0, 1.5], [0, 3.75, -0.2], "#d9a520", "#e8b530")]),
    "coast_crane_jib": M("A harbour crane's jib and counterweight; it turns about its mast.", [
        box([0.35, 0.35, 7.0], [0, 0.3, 3.0], "#d9a520", "#e8b530"),
        box([0.9, 0.6, 1.0], [0, 0.3, -1.0], "#5a5a5a"),
        cyl(0.02, 2.0, [0, -0.7, 6.2], "#333333"),
        box([0.4, 0.2, 0.4], [0, -1.75, 6.2], "#333333")]),
    "coast_house": M("A white house with a terracotta roof, facing -z.", [
        box([1.8, 1.2, 1.6], [0, 0.6, 0], WALL, "#ffffff"),
        wedge([2.0, 0.55, 0.9], [0, 1.475, 0.45], ROOF, "#d8704a"),
        wedge([2.0, 0.55, 0.9], [0, 1.475, -0.45], ROOF, "#d8704a", rot=[0, 180, 0]),
        box([0.36, 0.7, 0.05], [0, 0.45, -0.81], "#2e6da4"),
        box([0.32, 0.32, 0.05], [0.55, 0.8, -0.81], "#2e6da4", mirror=True)]),
    "coast_villa": M("A flat-roofed white villa with a terrace and blue shutters.", [
        box([2.4, 1.0, 2.0], [0, 0.5, 0], WALL, "#ffffff"),
        box([1.4, 0.9, 1.2], [0.4, 1.45, 0.3], WALL, "#ffffff"),
        box([2.5, 0.08, 2.1], [0, 1.02, 0], "#d8d0c0"),
        box([0.3, 0.4, 0.05], [-0.7, 0.55, -1.01], "#2e6da4", mirror=True),
        box([0.3, 0.4, 0.05], [0.4, 1.5, -0.31], "#2e6da4")]),
    "coast_pine": M("An umbrella pine: a leaning trunk and a flat dark crown.", [
        cyl(0.09, 1.8, [0.1, 0.9, 0], "#7a5a40", rot=[0, 0, -8], segments=6),
        sphere(1.2, [0.35, 2.0, 0], "#2f5e2a", "#4a7d3a", scale=[1.0, 0.4, 0.9], segments=9, rings=4)]),
    "coast_palm": M("A palm: a curved trunk and a crown of fronds.", [
        cyl(0.1, 1.2, [0, 0.6, 0], "#8a6a48", radius_top=0.08, segments=6),
        cyl(0.08, 1.0, [0.15, 1.6, 0], "#8a6a48", radius_top=0.07, rot=[0, 0, -12], segments=6)] +
        [box([0.25, 0.04, 1.4], [0.3 + 0.6 * math.sin(a), 2.1, 0.6 * math.cos(a)], "#3f8f3a",
             rot=[-20, math.degrees(a), 0]) for a in [k * math.pi / 3 for k in range(6)]]),
    "coast_rock": M("Sea rocks: three grey boulders.", [
        sphere(0.9, [0, 0.2, 0], "#7d7a72", "#a5a298", scale=[1.2, 0.7, 1.0], segments=6, rings=3),
        sphere(0.6, [1.0, 0.1, 0.5], "#6f6c64", "#9a978c", segments=5, rings=3),
        sphere(0.45, [-0.8, 0.05, -0.6], "#7d7a72", "#a5a298", segments=5, rings=3)], "flat"),
    "coast_cliff": M("A headland of pale cliffs topped with scrub.", [
        sphere(1, [0, -0.3, 0], "#b8ae98", "#d8ceb4", scale=[5.0, 2.6, 4.2], segments=8, rings=5),
        sphere(1, [1.5, 0.9, 0.8], "#6f8a48", "#8aa85a", scale=[2.6, 1.0, 2.2], segments=7, rings=4),
        sphere(1, [-1.8, 0.6, -0.6], "#a89e88", "#c8bea6", scale=[2.0, 1.6, 1.8], segments=6, rings=4)],
        "flat"),
    "coast_dunes": M("Low dunes with beach grass.", [
        sphere(1, [0, -0.2, 0], "#dcc890", "#eadaa8", scale=[2.6, 0.6, 1.6], segments=8, rings=4),
        cone(0.25, 0.5, [0.8, 0.35, 0.2], "#8aa050", segments=5),
        cone(0.22, 0.45, [-0.9, 0.3, -0.3], "#8aa050", segments=5),
        cone(0.2, 0.4, [0.1, 0.38, -0.5], "#9ab060", segments=5)], "flat"),
    "coast_lighthouse": M("A lighthouse: a white and red tower on a rock, the lamp room on top.", [
        sphere(1, [0, -0.3, 0], "#8c887c", "#aaa69a", scale=[2.2, 1.0, 2.0], segments=7, rings=4),
        cyl(0.7, 1.4, [0, 1.2, 0], WALL, radius_top=0.6, segments=10),
        cyl(0.6, 1.4, [0, 2.6, 0], "#c0392b", radius_top=0.5, segments=10),
        cyl(0.5, 1.2, [0, 3.9, 0], WALL, radius_top=0.45, segments=10),
        cyl(0.6, 0.1, [0, 4.55, 0], "#333333", segments=10),
        cyl(0.35, 0.55, [0, 4.85, 0], "#f8e8a0", segments=8),
        cone(0.45, 0.4, [0, 5.3, 0], "#c0392b", segments=8)]),
    "coast_lamp": M("The lighthouse's turning lamp: two beams.", [
        box([0.2, 0.2, 2.6], [0, 0, 0], "#fff4b0"),
        box([0.5, 0.3, 0.5], [0, 0, 0], "#fff8d0")]),
    "coast_buoy": M("A red and white buoy.", [
        cyl(0.25, 0.5, [0, 0.2, 0], "#c0392b", "#f2f2f2", segments=8),
        cone(0.15, 0.4, [0, 0.65, 0], "#f2f2f2", segments=6)]),
    "coast_breakwater": M("A 5-unit stretch of breakwater: tumbled concrete blocks.", [
        box([3.0, 0.6, 5.4], [0, 0.3, 0], "#a8a498", "#c0bcb0"),
        box([1.0, 0.7, 1.0], [1.6, 0.3, 1.5], "#9a968a", rot=[0, 30, 10]),
        box([1.0, 0.7, 1.0], [-1.6, 0.3, -1.0], "#9a968a", rot=[0, -20, -10]),
        box([0.9, 0.6, 0.9], [1.7, 0.25, -1.8], "#b0aca0", rot=[10, 45, 0])]),
    "coast_fort": M("The harbour fort: a low star-shaped bastion of stone with a flag.", [
        box([6.0, 1.2, 6.0], [0, 0.6, 0], STONE, "#b6b0a2"),
        box([6.0, 1.2, 6.0], [0, 0.6, 0], STONE, "#b6b0a2", rot=[0, 45, 0]),
        box([3.0, 0.9, 3.0], [0, 1.65, 0], "#8c867a", "#a8a294"),
        cyl(0.05, 2.0, [0, 3.1, 0], "#333333", segments=5),
        box([0.9, 0.5, 0.04], [0.45, 3.8, 0], "#c0392b")]),
    "coast_road": M("A 10-unit stretch of coastal road with a white edge line.", [
        box([2.6, 0.03, 10.4], [0, 0.015, 0], "#4a4a4e"),
        box([0.08, 0.035, 10.4], [1.15, 0.018, 0], "#e8e8e0"),
        box([0.08, 0.035, 10.4], [-1.15, 0.018, 0], "#e8e8e0")]),
}
