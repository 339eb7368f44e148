"""The open sea (level 11): shores that slope under the water so that it foams along them,
rocky islets with pines, wooden piers on piles and a fortified harbour mouth. The coast set's ships, lighthouse, buoys, houses and cliffs serve
too."""
from sets.shapes import M, box, cone, cyl, sphere

SAND, ROCK, DARK_ROCK = "#dcc792", "#8e8a80", "#6b6862"
WOOD, DARK_WOOD = "#8a6a48", "#5e4630"

MODELS = {
    "sea_shore": M("A 5-unit stretch of shore along z: grass to -x, a sand beach dropping steeply "
                   "under the water at +x.", [
        box([4.6, 0.5, 5.2], [-2.6, 0.05, 0], "#7c9a52", "#8aa85c"),
        box([1.2, 0.4, 5.2], [-0.2, 0.0, 0], SAND, "#e8d6a4"),
        box([1.4, 0.4, 5.2], [0.6, -0.5, 0], "#b8a474", rot=[0, 0, -40])]),
    "sea_islet": M("A rocky islet about 3.6 across with two pines; its foot under the water.", [
        sphere(1, [0, -0.4, 0], DARK_ROCK, ROCK, segments=8, rings=5, scale=[1.9, 1.045, 1.71]),
        sphere(1, [0.8, 0.3, 0.5], ROCK, "#a29e94", segments=7, rings=4, scale=[1.0, 1.0, 1.0]),
        cyl(0.08, 0.5, [-0.5, 0.6, -0.2], "#5b3f28"),
        cone(0.5, 1.1, [-0.5, 1.2, -0.2], "#2f5e35", "#3b7040", segments=7),
        cone(0.4, 0.9, [0.2, 1.0, -0.7], "#2f5e35", segments=7)]),
    "sea_rocks": M("A cluster of sea rocks about 2.2 across.", [
        sphere(1, [0, -0.2, 0], DARK_ROCK, ROCK, segments=7, rings=4, scale=[1.1, 0.7, 1.0]),
        sphere(1, [0.7, 0.0, -0.5], ROCK, segments=6, rings=4, scale=[0.6, 0.6, 0.6])]),
    "sea_pier": M("A wooden pier on piles, 8 long along +x, 1.8 wide.", [
        box([8.0, 0.12, 1.8], [4.0, 0.45, 0], WOOD, "#9a7a56")] +
        [cyl(0.1, 1.6, [0.8 + 1.6 * k, -0.3, 0.75], DARK_WOOD, segments=6) for k in range(5)] +
        [cyl(0.1, 1.6, [0.8 + 1.6 * k, -0.3, -0.75], DARK_WOOD, segments=6) for k in range(5)]),
    "sea_buoy_green": M("A green channel buoy with a cone topmark, the starboard hand of the "
                        "fairway.", [
        cyl(0.3, 0.55, [0, 0.2, 0], "#2e8b57", "#f2f2f2", segments=8),
        cyl(0.05, 0.5, [0, 0.7, 0], "#3a3a3a", segments=5),
        cone(0.16, 0.3, [0, 1.0, 0], "#2e8b57", segments=6)]),
    "sea_buoy_red": M("A red channel buoy with a can topmark, the port hand of the fairway.", [
        cyl(0.3, 0.55, [0, 0.2, 0], "#c0392b", "#f2f2f2", segments=8),
        cyl(0.05, 0.5, [0, 0.7, 0], "#3a3a3a", segments=5),
        cyl(0.14, 0.25, [0, 0.95, 0], "#c0392b", segments=6)]),
    "sea_gun_rock": M("A flat-topped rock about 2.6 across with a concrete pad, for a gun that "
                      "stands in the sea: its top just above the water.", [
        cyl(1.3, 0.7, [0, -0.33, 0], DARK_ROCK, ROCK, segments=9),
        cyl(0.85, 0.06, [0, 0.02, 0], "#a8a49a", segments=8),
        sphere(1, [0.9, -0.1, 0.7], ROCK, segments=6, rings=4, scale=[0.6, 0.45, 0.5]),
        sphere(1, [-1.0, -0.15, -0.5], DARK_ROCK, segments=6, rings=4, scale=[0.55, 0.4, 0.6])]),
    "sea_mole": M("A 5-unit stretch of harbour mole: a stone wall on tumbled blocks, along x.", [
        box([5.2, 1.0, 2.2], [0, 0.2, 0], "#a8a49a", "#bcb8ae"),
        box([5.2, 0.5, 0.4], [0, 0.9, 0.9], "#8e8a80"),
        box([1.2, 0.6, 1.0], [-1.6, -0.2, 1.4], DARK_ROCK, rot=[10, 20, 0]),
        box([1.0, 0.5, 0.9], [1.5, -0.2, -1.4], DARK_ROCK, rot=[-8, -15, 0])]),
}
