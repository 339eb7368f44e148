"""The winter night's industrial run (level 5): snow and ice, factories with lit windows and
smoking chimneys, a railway with its freight train, a frozen river, a power station with
cooling towers, and the fortified base at the end: walls, watchtowers with sweeping
searchlights, hangars and fuel tanks."""
from sets.shapes import M, box, cone, cyl, sphere, wedge

SNOW, SNOW_LIT = "#dfe7ee", "#f2f6fa"
BRICK, BRICK_LIT = "#7a3a2e", "#8e4a3a"
CONCRETE = "#8e9296"
LIT = "#ffd878"

MODELS = {
    "winter_factory": M("A factory hall with a sawtooth roof under snow and rows of lit windows.", [
        box([4.0, 1.8, 7.0], [0, 0.9, 0], "#6a6e74", "#7a7e84"),
        wedge([4.1, 0.8, 2.3], [0, 2.2, 2.3], "#c8d2da", SNOW_LIT),
        wedge([4.1, 0.8, 2.3], [0, 2.2, 0.0], "#c8d2da", SNOW_LIT),
        wedge([4.1, 0.8, 2.3], [0, 2.2, -2.3], "#c8d2da", SNOW_LIT),
        box([0.05, 0.35, 5.8], [2.02, 1.2, 0], LIT),
        box([0.05, 0.35, 5.8], [-2.02, 1.2, 0], LIT),
        box([0.05, 0.35, 5.8], [2.02, 0.6, 0], "#c8a860"),
        box([1.4, 1.2, 0.05], [0.8, 0.6, -3.52], "#3a3e44")]),
    "winter_warehouse": M("A long warehouse under a snowy gable roof.", [
        box([3.4, 1.6, 6.0], [0, 0.8, 0], "#5e646c", "#6e747c"),
        wedge([6.1, 0.6, 1.8], [0, 1.9, 0.9], "#c8d2da", SNOW_LIT, rot=[0, 90, 0]),
        wedge([6.1, 0.6, 1.8], [0, 1.9, -0.9], "#c8d2da", SNOW_LIT, rot=[0, -90, 0]),
        box([0.05, 0.3, 4.6], [1.72, 1.1, 0], LIT)]),
    "winter_chimney": M("A tall brick chimney with white bands.", [
        box([1.4, 0.6, 1.4], [0, 0.3, 0], "#5a5e64"),
        cyl(0.55, 8.0, [0, 4.3, 0], BRICK, BRICK_LIT, radius_top=0.4, segments=10),
        cyl(0.52, 0.35, [0, 6.4, 0], "#e8e8e8", segments=10),
        cyl(0.45, 0.35, [0, 7.8, 0], "#e8e8e8", segments=10)]),
    "winter_cooling": M("A power station's cooling tower, waisted, streaked with frost.", [
        cyl(3.0, 3.0, [0, 1.5, 0], "#9aa0a6", "#aab0b6", radius_top=2.2, segments=14),
        cyl(2.2, 2.5, [0, 4.25, 0], "#aab0b6", "#c0c6cc", radius_top=2.5, segments=14),
        cyl(2.3, 0.05, [0, 5.5, 0], "#3a3e44", segments=14)]),
    "winter_rail": M("A 10-unit stretch of railway along z: two rails on dark sleepers in the snow.", [
        box([2.2, 0.05, 10.2], [0, 0.025, 0], "#6a6a66"),
        box([0.08, 0.1, 10.2], [0.55, 0.1, 0], "#3a3a3e", mirror=True)] + [
        box([1.8, 0.06, 0.25], [0, 0.06, -4.5 + 1.0 * k], "#4a3e34") for k in range(10)]),
    "winter_locomotive": M("A locomotive heading +z: red body, black roof, a lamp at the front.", [
        box([1.3, 1.3, 3.6], [0, 0.85, 0], "#a82a22", "#b83a30"),
        box([1.35, 0.15, 3.6], [0, 1.55, 0], "#2a2a2e"),
        box([1.3, 0.35, 3.8], [0, 0.2, 0], "#2a2a2e"),
        box([1.1, 0.4, 0.05], [0, 1.1, 1.82], "#9fd0ea"),
        box([0.3, 0.2, 0.05], [0, 0.55, 1.83], "#fff4c0")]),
    "winter_wagon": M("A tank wagon: a black tank on its frame, snow along the top.", [
        box([1.3, 0.35, 3.4], [0, 0.2, 0], "#2a2a2e"),
        cyl(0.6, 3.2, [0, 0.95, 0], "#3a3e44", SNOW, rot=[90, 0, 0], segments=10)]),
    "winter_boxcar": M("A box wagon, brown, snow on its roof.", [
        box([1.3, 0.35, 3.4], [0, 0.2, 0], "#2a2a2e"),
        box([1.3, 1.2, 3.3], [0, 0.95, 0], "#6a4a36", "#7a5a44"),
        box([1.32, 0.1, 3.32], [0, 1.6, 0], SNOW_LIT)]),
    "winter_ice": M("A 10-unit stretch of frozen river across the run: snowy banks and pale ice.", [
        box([10.4, 0.03, 7.0], [0, 0.015, 0], "#c8d4de"),
        box([10.4, 0.04, 5.0], [0, 0.02, 0], "#9ab8cc"),
        box([10.4, 0.045, 2.4], [0, 0.022, 0.4], "#b0ccdc")]),
    "winter_bridge": M("A steel rail bridge over the frozen river (along z).", [
        box([2.4, 0.3, 8.0], [0, 0.6, 0], "#4a4e54"),
        box([0.15, 1.2, 8.0], [1.2, 1.2, 0], "#5a5e64", mirror=True),
        box([0.15, 0.15, 8.0], [1.2, 1.8, 0], "#5a5e64", mirror=True)]),
    "winter_heap": M("A coal heap dusted with snow.", [
        sphere(1, [0, -0.1, 0], "#2a2a2e", "#c8d0d8", scale=[2.4, 1.2, 2.0], segments=7, rings=4)],
        "flat"),
    "winter_drift": M("A snow drift.", [
        sphere(1, [0, -0.2, 0], "#d0dae4", SNOW_LIT, scale=[2.0, 0.6, 1.2], segments=7, rings=3)],
        "flat"),
    "winter_wall": M("A 5-unit stretch of the base's concrete wall across the run (x), snow on top.", [
        box([5.2, 1.8, 0.8], [0, 0.9, 0], CONCRETE, "#a2a6aa"),
        box([5.2, 0.15, 0.9], [0, 1.85, 0], SNOW_LIT),
        box([0.6, 2.1, 1.0], [2.3, 1.05, 0], "#7e8286")]),
    "winter_tower": M("A watchtower: four legs, a hut with lit windows, a snowy roof.", [
        box([0.15, 3.2, 0.15], [0.6, 1.6, 0.6], "#4a4e54", mirror=True),
        box([0.15, 3.2, 0.15], [0.6, 1.6, -0.6], "#4a4e54", mirror=True),
        box([1.6, 1.0, 1.6], [0, 3.6, 0], "#5a5e64"),
        box([1.62, 0.3, 1.62], [0, 3.7, 0], LIT),
        cone(1.3, 0.6, [0, 4.4, 0], "#c8d2da", SNOW_LIT, segments=4, rot=[0, 45, 0])]),
    "winter_beam": M("A searchlight's beam: a long pale cone of light slanting down to the snow.", [
        cone(0.7, 9.0, [0, -1.9, 4.4], "#2c281a", rot=[-78, 0, 0], segments=8)]),
    "winter_hangar": M("A base hangar: a half barrel of corrugated steel under snow.", [
        cyl(2.6, 7.0, [0, 0, 0], "#6a7078", SNOW, rot=[90, 0, 0], segments=10),
        box([5.4, 0.2, 7.2], [0, -0.05, 0], "#4a4e54"),
        box([3.0, 2.0, 0.05], [0, 1.0, -3.52], "#3a3e44")]),
    "winter_fuel": M("Fuel tanks of the base: three cylinders lying in a row.", [
        cyl(0.7, 3.0, [-1.6, 0.7, 0], "#7a8a6a", SNOW, rot=[90, 0, 0], segments=10),
        cyl(0.7, 3.0, [0, 0.7, 0], "#7a8a6a", SNOW, rot=[90, 0, 0], segments=10),
        cyl(0.7, 3.0, [1.6, 0.7, 0], "#7a8a6a", SNOW, rot=[90, 0, 0], segments=10)]),
    "winter_lamp": M("A street lamp's post and head.", [
        cyl(0.06, 2.6, [0, 1.3, 0], "#3a3e44", segments=5),
        box([0.5, 0.1, 0.2], [0.2, 2.6, 0], "#3a3e44")]),
    "winter_bulb": M("A lamp's glowing bulb and its pool of light on the snow.", [
        sphere(0.16, [0.35, 2.5, 0], "#fff0b0", segments=6, rings=4),
        cyl(1.0, 0.01, [0.35, 0.02, 0], "#5a4a20", segments=10)]),
}
