"""The storm at dusk (level 13): a dark rocky coast of cliffs and sea stacks, a lightship and
lit buoys, wrecks on the reefs, an offshore platform with its flare, a tanker and trawlers
riding out the storm, and low storm clouds that the lightning lights from inside."""
from sets.shapes import M, box, cone, cyl, sphere, wedge

CLIFF, CLIFF_TOP, DARK = "#4c4c52", "#585a52", "#36363c"
MOSS, MOSS_TOP = "#4a5a44", "#5e6e52"
RUST, STEEL, DARK_STEEL = "#7a4a36", "#5e666c", "#3e4448"


MODELS = {
    "storm_shore": M("A 5-unit stretch of storm coast along z: dark moorland to -x, grey cliffs "
                     "falling into the sea at +x, boulders at their foot.", [
        box([7.0, 1.2, 5.3], [-3.9, 0.4, 0], MOSS, MOSS_TOP),
        box([1.6, 1.6, 5.3], [-0.2, 0.1, 0], CLIFF, CLIFF_TOP, rot=[0, 0, -12]),
        box([1.4, 1.2, 5.3], [0.8, -0.6, 0], DARK, CLIFF, rot=[0, 0, -30]),
        sphere(0.6, [1.3, -0.15, 1.4], DARK, CLIFF, segments=6, rings=4),
        sphere(0.45, [1.2, -0.2, -1.6], CLIFF, segments=6, rings=3)]),
    "storm_stack": M("A sea stack: a tall pillar of dark rock about 2.4 across, surf-worn, a "
                     "ledge of moss on top.", [
        cyl(1.2, 3.6, [0, 0.6, 0], DARK, CLIFF, radius_top=0.8, segments=8),
        cyl(1.5, 1.2, [0, -0.8, 0], DARK, segments=8),
        sphere(0.9, [0.1, 2.5, 0.1], MOSS, MOSS_TOP, segments=7, rings=4, scale=[1.0, 0.45, 1.0]),
        sphere(0.55, [1.2, -0.1, 0.6], CLIFF, segments=6, rings=4),
        sphere(0.4, [-1.1, -0.15, -0.7], DARK, segments=6, rings=3)]),
    "storm_gun_rock": M("A low reef rock with a gun pad at the waterline, about 3.4 across.", [
        cyl(1.7, 1.9, [0, -0.95, 0], DARK, CLIFF, radius_top=1.4, segments=9),
        cyl(1.15, 0.06, [0, 0.02, 0], "#7e7e78", "#8e8e86", segments=9),
        sphere(0.6, [1.4, -0.1, -0.7], CLIFF, segments=6, rings=4),
        sphere(0.5, [-1.3, -0.15, 0.8], DARK, CLIFF, segments=6, rings=3)]),
    "storm_wreck": M("A broken freighter on the rocks, its stern under, the bridge awash.", [
        box([2.4, 1.2, 8.0], [0, -0.2, 0], RUST, "#8a5a42", rot=[-6, 0, -14]),
        wedge([2.4, 1.2, 1.6], [-0.3, 0.25, 4.7], RUST, rot=[-6, 180, -14]),
        box([1.8, 1.2, 1.8], [-0.3, 0.9, -2.0], "#7e7a70", rot=[-6, 0, -14]),
        cyl(0.3, 1.4, [-0.4, 1.4, 0.4], "#3a302a", rot=[-6, 0, -14], segments=6),
        box([0.1, 2.2, 0.1], [-0.4, 1.6, 2.4], "#4a3a30", rot=[-6, 0, -14])]),
    "storm_platform": M("An offshore platform: four legs, two decks, a derrick and a crane, "
                        "the flare boom out to one side.", [
        cyl(0.3, 3.4, [1.6, -0.2, 1.6], "#a88a3a", segments=6, mirror=True),
        cyl(0.3, 3.4, [1.6, -0.2, -1.6], "#a88a3a", segments=6, mirror=True),
        box([4.4, 0.35, 4.4], [0, 1.6, 0], STEEL, "#6e767c"),
        box([3.6, 0.9, 2.0], [0, 2.2, -1.0], "#c8b040", "#d8c050"),
        box([3.8, 0.25, 4.0], [0, 2.8, 0], DARK_STEEL, "#4e5458"),
        cone(0.9, 3.2, [0.9, 4.5, 0.9], "#8a8e90", segments=4),
        box([0.25, 0.25, 3.0], [-1.5, 3.2, 2.4], "#c84a2a", rot=[-20, 0, 0]),
        box([0.18, 0.18, 3.4], [2.2, 2.6, -0.2], STEEL, rot=[0, 90, -10])]),
    "storm_flare_flame": M("The platform's flare: a flickering flame.", [
        cone(0.3, 0.9, [0, 0.4, 0], "#ff8c28", segments=6),
        sphere(0.28, [0, 0.15, 0], "#ffd060", segments=6, rings=3)]),
    "storm_lightship": M("A red lightship at anchor heading +z: a hull, a lantern mast, the name "
                         "painted white.", [
        box([1.6, 0.8, 5.0], [0, 0.2, 0], "#b02a22", "#c0392b"),
        wedge([1.6, 0.8, 1.0], [0, 0.2, 3.0], "#b02a22", rot=[0, 180, 0]),
        box([1.62, 0.2, 5.0], [0, -0.1, 0], "#2a2a2a"),
        box([1.0, 0.7, 1.2], [0, 0.95, -1.4], "#e8e4dc"),
        cyl(0.1, 2.4, [0, 1.8, 0.4], "#3a3a3a", segments=6),
        cyl(0.35, 0.5, [0, 3.1, 0.4], "#2a2a2a", segments=8)]),
    "storm_lightship_lamp": M("The lightship's lamp: a hot core and two beams.", [
        box([0.22, 0.22, 3.4], [0, 0, 0], "#ffe8a8"),
        sphere(0.32, [0, 0, 0], "#fff4c8", segments=6, rings=3)]),
    "storm_buoy": M("A black and yellow buoy with a lamp cage.", [
        cyl(0.3, 0.6, [0, 0.2, 0], "#1e1e1e", "#e0b020", segments=8),
        box([0.08, 0.6, 0.08], [0, 0.8, 0], "#2a2a2a")]),
    "storm_buoy_light": M("A buoy's lamp.", [sphere(0.16, [0, 1.15, 0], "#ffd870", segments=6,
                                                    rings=3)]),
    "storm_tanker": M("A laden tanker heading +z, riding low: a long hull, pipes on deck and the "
                      "bridge aft.", [
        box([2.8, 1.0, 14.0], [0, 0.1, 0], "#2a3036", "#3a4248"),
        wedge([2.8, 1.0, 2.0], [0, 0.1, 8.0], "#2a3036", rot=[0, 180, 0]),
        box([2.82, 0.3, 14.0], [0, -0.35, 0], "#7a2a22"),
        box([0.5, 0.2, 11.0], [0, 0.7, 1.0], "#6a6a60"),
        box([2.4, 1.8, 2.2], [0, 1.5, -5.6], "#d8d4ca", "#e8e4da"),
        box([2.5, 0.3, 0.5], [0, 2.2, -4.5], "#ffd488"),
        cyl(0.4, 1.2, [0, 2.7, -6.2], "#2a2a2a", "#c0392b", segments=8)]),
    "storm_trawler": M("A trawler heading +z: a high bow, the wheelhouse, a gantry aft.", [
        box([1.2, 0.6, 3.4], [0, 0.2, 0], "#2e5a7a", "#3a6a8a"),
        wedge([1.2, 0.8, 0.9], [0, 0.3, 2.1], "#2e5a7a", rot=[0, 180, 0]),
        box([1.22, 0.15, 3.4], [0, -0.05, 0], "#8a2a22"),
        box([0.9, 0.7, 0.9], [0, 0.85, 0.6], "#e4e0d4"),
        box([0.92, 0.18, 0.3], [0, 1.0, 1.02], "#ffd488"),
        box([1.1, 0.08, 0.08], [0, 1.5, -1.3], "#4a4a4a"),
        box([0.08, 1.2, 0.08], [0.5, 0.9, -1.3], "#4a4a4a", mirror=True)]),
    "storm_cloud": M("A low storm cloud: heavy dark masses, paler on top.", [
        sphere(1, [0, 0, 0], "#2e3240", "#5a6070", segments=8, rings=5, scale=[3.6, 1.3, 2.6]),
        sphere(1, [2.4, 0.3, 0.6], "#343848", "#626878", segments=7, rings=4,
               scale=[2.4, 1.2, 2.0]),
        sphere(1, [-2.2, 0.2, -0.5], "#2a2e3a", "#565c6a", segments=7, rings=4,
               scale=[2.2, 1.1, 1.9]),
        sphere(1, [0.4, -0.6, 0.2], "#24283a", segments=7, rings=4, scale=[3.0, 0.6, 2.2])]),
    "storm_beacon": M("A beacon tower on a rock: a black and white iron tower, the lantern on top.",
                      [sphere(1, [0, -0.3, 0], DARK, CLIFF, segments=7, rings=4,
                              scale=[1.8, 0.9, 1.6]),
                       cyl(0.45, 1.6, [0, 1.2, 0], "#e8e4dc", radius_top=0.38, segments=8),
                       cyl(0.38, 1.2, [0, 2.6, 0], "#222222", radius_top=0.32, segments=8),
                       cyl(0.45, 0.1, [0, 3.25, 0], "#333333", segments=8),
                       cone(0.36, 0.4, [0, 3.9, 0], "#222222", segments=8)]),
}
