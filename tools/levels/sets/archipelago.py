"""The archipelago (level 12): a warm sea of sandy cays and jungle islands, coral reefs under the
surface, fishing huts on stilts, sailing boats and a seaplane, gun rocks and the enemy's island
base at the end. Its shores slope under the water so that the reflecting sea foams along them;
the reefs lie under the surface and show through it."""
import math

from sets.shapes import M, box, cone, cyl, model, sphere, wedge

SAND, WET_SAND = "#f0e2b4", "#d8c48e"
JUNGLE, JUNGLE_TOP, DARK_JUNGLE = "#3f7f34", "#5aa044", "#2e6228"
ROCK, DARK_ROCK = "#9a9284", "#726b60"
THATCH, WOOD, DARK_WOOD = "#c8a860", "#8a6a48", "#5e4630"
CONCRETE, STEEL = "#a8a69c", "#6d747a"


def palm(x, z, s=1.0, turn=0.0):
    return model("coast_palm", [x, 0.0, z], rot=[0, turn, 0], scale=[s, s, s])


def fronds(x, y, z, radius=0.55):
    """A low jungle bush: a clump of green balls."""
    return sphere(radius, [x, y, z], DARK_JUNGLE, JUNGLE_TOP, segments=7, rings=4,
                  scale=[1.0, 0.7, 1.0])


MODELS = {
    "isle_shore": M("A 5-unit stretch of island shore along z: jungle to -x, a white beach "
                    "dropping steeply under the water at +x.", [
        box([7.0, 0.5, 5.3], [-3.9, 0.05, 0], JUNGLE, "#4f8f3c"),
        box([1.4, 0.36, 5.3], [0.1, -0.02, 0], SAND, "#f6ead0"),
        box([1.6, 0.4, 5.3], [1.0, -0.55, 0], WET_SAND, rot=[0, 0, -38]),
        fronds(-1.4, 0.35, 1.2, 0.7), fronds(-2.6, 0.4, -1.5, 0.8), fronds(-4.8, 0.4, 0.6, 0.9),
        palm(-0.7, -0.9, 1.0, 40), palm(-1.1, 1.9, 0.9, 200)]),
    "isle_cay": M("A small sandy cay about 3.4 across with two palms; its foot under the water.", [
        sphere(1, [0, -0.45, 0], WET_SAND, SAND, segments=10, rings=5, scale=[1.8, 0.62, 1.55]),
        fronds(-0.3, 0.15, 0.3, 0.45),
        palm(0.2, -0.2, 0.85, 30), palm(-0.6, 0.5, 0.75, 250)]),
    "isle_hill": M("A jungle island about 6 by 5: a green hill on a beach ring, palms on the "
                   "sand; its foot under the water.", [
        sphere(1, [0, -0.5, 0], WET_SAND, SAND, segments=12, rings=5, scale=[3.1, 0.7, 2.6]),
        sphere(1, [0.3, 0.2, 0.2], DARK_JUNGLE, JUNGLE_TOP, segments=10, rings=5,
               scale=[2.2, 1.5, 1.8]),
        sphere(1, [-0.9, 0.3, -0.6], JUNGLE, JUNGLE_TOP, segments=8, rings=4,
               scale=[1.2, 1.2, 1.1]),
        sphere(0.7, [1.3, 1.0, 0.9], ROCK, "#b0a898", segments=6, rings=4),
        palm(-2.2, 0.8, 1.0, 10), palm(2.3, -0.6, 0.9, 130), palm(1.0, -1.8, 1.1, 300),
        palm(-1.6, -1.4, 0.8, 80)]),
    "isle_gun_rock": M("A flat-topped rock about 3.6 across for a coastal gun: a concrete pad "
                       "at the waterline, sandbags, boulders round its foot.", [
        cyl(1.8, 1.9, [0, -0.95, 0], DARK_ROCK, ROCK, radius_top=1.5, segments=10),
        cyl(1.25, 0.06, [0, 0.02, 0], CONCRETE, "#bdbab0", segments=10),
        sphere(0.6, [1.5, -0.1, 0.8], ROCK, "#aaa294", segments=6, rings=4),
        sphere(0.5, [-1.4, -0.15, -0.9], DARK_ROCK, ROCK, segments=6, rings=4),
        sphere(0.45, [-0.5, -0.1, 1.6], ROCK, segments=6, rings=3)] +
        [box([0.55, 0.22, 0.28], [1.3 * math.sin(a), 0.12, 1.3 * math.cos(a)], "#b09a6a",
             "#c4ae7c", rot=[0, math.degrees(a), 0])
         for a in [k * math.pi / 5 for k in range(10) if k not in (4, 5)]]),
    "isle_reef": M("A coral reef under the surface: pink, orange and ochre heads on white sand.", [
        sphere(1, [0, -1.2, 0], "#d8c898", "#e8dab0", segments=8, rings=4, scale=[2.4, 0.5, 1.8]),
        sphere(0.5, [0.6, -0.75, 0.3], "#e07a6a", "#f09a84", segments=6, rings=4),
        sphere(0.4, [-0.7, -0.8, -0.4], "#e8a040", "#f4bc60", segments=6, rings=4),
        sphere(0.35, [-0.2, -0.75, 0.8], "#b86a9a", "#d08ab4", segments=6, rings=3),
        sphere(0.45, [1.3, -0.85, -0.6], "#c8b060", segments=6, rings=3)]),
    "isle_stilt_hut": M("A fishing hut on stilts over the water: piles, a deck and a thatched "
                        "roof, a canoe tied alongside.", [
        box([2.0, 0.1, 1.8], [0, 0.55, 0], WOOD, "#9a7a56"),
        box([1.4, 0.8, 1.2], [0, 1.0, 0], "#b08a5a", "#c09a6a"),
        wedge([1.8, 0.6, 0.85], [0, 1.7, 0.42], THATCH, "#d8b870"),
        wedge([1.8, 0.6, 0.85], [0, 1.7, -0.42], THATCH, "#d8b870", rot=[0, 180, 0]),
        box([0.3, 0.5, 0.05], [0, 0.85, -0.61], DARK_WOOD),
        box([0.35, 0.12, 1.6], [1.3, 0.02, 0.2], "#a0522d", "#b8653a")] +
        [cyl(0.07, 1.4, [sx * 0.85, -0.15, sz * 0.75], DARK_WOOD, segments=5)
         for sx in (-1, 1) for sz in (-1, 1)]),
    "isle_jetty": M("A wooden jetty on piles, 6 long along +x.", [
        box([6.0, 0.1, 1.2], [3.0, 0.4, 0], WOOD, "#9a7a56")] +
        [cyl(0.08, 1.4, [0.6 + 1.2 * k, -0.3, sz * 0.5], DARK_WOOD, segments=5)
         for k in range(5) for sz in (-1, 1)]),
    "isle_village_hut": M("A thatched hut on the sand.", [
        box([1.5, 0.8, 1.3], [0, 0.4, 0], "#c8a878", "#d8b888"),
        cone(1.2, 0.9, [0, 1.25, 0], THATCH, "#dcbc74", segments=8),
        box([0.3, 0.5, 0.05], [0, 0.25, -0.66], DARK_WOOD)]),
    "isle_wreck": M("A rusty wreck run aground, listing, its bow out of the water.", [
        box([2.0, 1.0, 7.0], [0, -0.1, 0], "#7a4a32", "#8e5c40", rot=[8, 0, 12]),
        wedge([2.0, 1.0, 1.4], [0.25, 0.1, 4.1], "#7a4a32", rot=[8, 180, 12]),
        box([1.4, 0.9, 1.6], [0.3, 0.8, -1.6], "#9a8a7a", rot=[8, 0, 12]),
        cyl(0.25, 1.2, [0.2, 1.4, 0.6], "#4a3a30", rot=[8, 0, 12], segments=6)]),
    "isle_fuel_tank": M("A white fuel tank on a concrete ring.", [
        cyl(1.25, 0.2, [0, 0.1, 0], CONCRETE, segments=12),
        cyl(1.1, 1.5, [0, 0.95, 0], "#e4e2da", "#f2f0ea", segments=12),
        box([0.1, 1.4, 0.1], [1.1, 0.9, 0], STEEL)]),
    "isle_hangar": M("A seaplane hangar of corrugated steel with a slipway into the sea.", [
        box([4.0, 0.3, 4.4], [0, 0.15, 0], CONCRETE, "#b8b6ac"),
        cyl(1.8, 4.0, [0, 0.3, 0], "#7e8a86", "#98a49e", rot=[0, 0, 90], segments=10,
            scale=[1.0, 1.0, 0.9]),
        box([3.6, 1.4, 0.05], [0, 0.95, -1.98], "#4a5250"),
        wedge([2.6, 0.4, 3.0], [0, -0.1, -3.6], CONCRETE, rot=[0, 0, 0])]),
    "isle_base_pad": M("A concrete apron of the island base, 8 by 6, with painted markings.", [
        box([8.0, 0.3, 6.0], [0, 0.1, 0], CONCRETE, "#b8b6ac"),
        box([6.0, 0.02, 0.12], [0, 0.26, 0], "#e8d040"),
        box([0.12, 0.02, 4.0], [-2.5, 0.26, 0], "#e8d040")]),
    "isle_sailboat": M("A small sailing boat heading +z: a white hull and a tall sail.", [
        box([0.8, 0.35, 2.0], [0, 0.12, 0], "#f4f0e6", "#ffffff"),
        wedge([0.8, 0.35, 0.7], [0, 0.12, 1.35], "#f4f0e6", rot=[0, 180, 0]),
        box([0.82, 0.08, 2.0], [0, -0.02, 0], "#2a7ab0"),
        cyl(0.03, 2.4, [0, 1.4, 0.3], "#6a5a4a", segments=5),
        wedge([0.04, 2.1, 1.3], [0.02, 1.4, -0.3], "#fafaf2", rot=[0, 90, 0]),
        box([0.7, 0.02, 1.3], [0, 0.02, -1.65], "#e8f6f6")]),
    "isle_seaplane": M("The seaplane at the size it flies by at, well below the camera.",
                       [model("isle_seaplane_body", [0, 0, 0], scale=[0.6, 0.6, 0.6])]),
    "isle_seaplane_body": M("A seaplane heading +z: fuselage, high wing, two floats, a red nose.", [
        box([0.5, 0.5, 2.6], [0, 0.9, 0], "#e8e4d8", "#f6f2e6"),
        box([4.2, 0.08, 0.7], [0, 1.2, 0.2], "#e8e4d8", "#f6f2e6"),
        box([1.4, 0.06, 0.4], [0, 0.95, -1.2], "#e8e4d8"),
        box([0.06, 0.5, 0.4], [0, 1.2, -1.2], "#c0392b"),
        box([0.5, 0.45, 0.3], [0, 0.9, 1.42], "#c0392b"),
        box([0.2, 0.18, 2.2], [0.6, 0.15, 0.1], "#d8d4c8", mirror=True),
        box([0.04, 0.6, 0.04], [0.6, 0.5, 0.5], "#555555", mirror=True)]),
    "isle_lamp": M("The island lighthouse's turning lamp: two beams.", [
        box([0.22, 0.22, 3.0], [0, 0, 0], "#fff6c0"),
        box([0.5, 0.3, 0.5], [0, 0, 0], "#fff8d8")]),
}
