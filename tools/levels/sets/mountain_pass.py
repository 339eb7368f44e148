"""The snowy mountain pass (level 8): a road climbing in switchbacks between rock walls, snowy
firs, fallen boulders, snow drifts and marker poles, a cable car over the pass, a mountain
hut and a chapel, avalanche fences, and the enemy's pass fort at the summit with its bunkers.
Rock walls, boulders, ice-covered crags, concrete blocks and the bunkers hold a tank back and
hide the guns.
"""
from sets.shapes import M, box, cone, cyl, sphere, wedge

ROCK, ROCK_LIT, ROCK_DARK = "#6f6e72", "#8e8d92", "#57565c"
SNOW, SNOW_SHADE, ICE = "#f3f6fa", "#d8e2ee", "#cfe4f2"
FIR, FIR_LIT = "#1e4436", "#2c5a48"
CONCRETE = "#b3b2ac"

MODELS = {
    # a little longer than the 5 between tiles, so that a tile turned to a switchback's slope
    # still meets the next
    "mp_road": M("A stretch of gravelled road through the snow, 3.4 x 5.6, with dark ruts.", [
        box([3.4, 0.02, 5.6], [0, 0.01, 0], "#a39684"),
        box([0.35, 0.022, 5.6], [-0.8, 0.012, 0], "#7e715f"),
        box([0.35, 0.022, 5.6], [0.8, 0.012, 0], "#7e715f")]),
    "mp_fir": M("A fir heavy with snow.", [
        cyl(0.1, 0.5, [0, 0.25, 0], "#4e3a2a", segments=5),
        cone(0.8, 1.2, [0, 0.45, 0], FIR, SNOW_SHADE, segments=7),
        cone(0.62, 1.1, [0, 1.05, 0], FIR, SNOW, segments=7),
        cone(0.42, 0.95, [0, 1.65, 0], FIR_LIT, SNOW, segments=7)]),
    "mp_fir_bare": M("A dark fir the wind has blown clear of snow.", [
        cyl(0.1, 0.5, [0, 0.25, 0], "#4e3a2a", segments=5),
        cone(0.75, 1.2, [0, 0.45, 0], FIR, FIR_LIT, segments=7),
        cone(0.55, 1.1, [0, 1.05, 0], FIR, FIR_LIT, segments=7),
        cone(0.36, 0.9, [0, 1.65, 0], FIR_LIT, "#3c6a56", segments=7)]),
    "mp_crag": M("A crag of the mountainside with snow on its ledges.", [
        cone(3.2, 5.0, [0, 0, 0], ROCK_DARK, ROCK, segments=6),
        cone(1.4, 1.8, [0, 3.4, 0], SNOW_SHADE, SNOW, segments=6),
        cone(2.2, 3.4, [2.2, 0, 1.2], ROCK, ROCK_LIT, segments=5),
        cone(0.9, 1.1, [2.2, 2.4, 1.2], SNOW_SHADE, SNOW, segments=5)], "flat"),
    "mp_rock_wall": M("A 1-unit piece of rock wall, 1.6 high, snow along its top.", [
        box([1.08, 1.5, 1.0], [0, 0.75, 0], ROCK, ROCK_LIT),
        box([1.08, 0.14, 0.9], [0, 1.57, 0], SNOW_SHADE, SNOW)], "flat"),
    "mp_boulder": M("A boulder capped with snow, about 2 x 1.4 x 2.", [
        sphere(1, [0, 0.6, 0], ROCK, ROCK_LIT, segments=7, rings=4, scale=[1.05, 0.75, 0.95]),
        sphere(1, [0.1, 1.05, 0.05], SNOW_SHADE, SNOW, segments=6, rings=3,
               scale=[0.75, 0.3, 0.7])], "flat"),
    "mp_boulder_big": M("A great block fallen across the road's edge, about 3.4 x 2.2 x 3.", [
        sphere(1, [0, 0.9, 0], ROCK_DARK, ROCK, segments=7, rings=4, scale=[1.7, 1.15, 1.5]),
        box([1.6, 0.3, 1.4], [0.2, 1.75, 0], SNOW_SHADE, SNOW, rot=[0, 20, 0]),
        sphere(0.55, [-1.2, 0.45, 0.9], ROCK, ROCK_LIT, segments=6, rings=4)], "flat"),
    "mp_ice": M("An ice-glazed outcrop, about 2.4 x 1.6 x 2.", [
        cone(1.3, 1.6, [0, 0, 0], "#a8c4d8", ICE, segments=6),
        cone(0.8, 1.2, [0.8, 0, 0.5], "#b4d0e2", "#e4f2fa", segments=5)], "flat"),
    "mp_drift": M("A snow drift, low and long.", [
        sphere(1, [0, 0.05, 0], SNOW_SHADE, SNOW, segments=7, rings=3,
               scale=[1.6, 0.35, 0.8])]),
    "mp_pole": M("A red and white snow marker pole.", [
        cyl(0.05, 0.5, [0, 0.25, 0], "#c83a2c", segments=5),
        cyl(0.05, 0.5, [0, 0.75, 0], "#f0f0f0", segments=5)]),
    "mp_fence": M("An avalanche fence of timber slats, 4 wide.", [
        box([4.0, 0.9, 0.08], [0, 0.6, 0], "#6a4e36", rot=[-20, 0, 0]),
        box([0.12, 1.2, 0.12], [1.8, 0.6, 0.15], "#4e3a28", mirrorX=True)]),
    "mp_hut": M("A mountain hut of dark timber under a snowy roof.", [
        box([2.6, 1.3, 2.2], [0, 0.65, 0], "#6a4a32", "#7a5a3e"),
        wedge([3.2, 1.1, 1.4], [0, 1.85, 0.7], SNOW_SHADE, SNOW),
        wedge([3.2, 1.1, 1.4], [0, 1.85, -0.7], SNOW_SHADE, SNOW, rot=[0, 180, 0]),
        box([0.5, 0.45, 0.05], [0.6, 0.85, 1.11], "#f2c860"),
        cyl(0.15, 0.7, [0.8, 2.2, 0], "#5a5a5a", segments=6)]),
    "mp_chapel": M("A little white chapel with a pointed tower.", [
        box([1.8, 1.4, 2.6], [0, 0.7, 0], "#ecebe4", "#f6f5f0"),
        wedge([2.2, 0.9, 1.3], [0, 1.85, 0.65], SNOW_SHADE, SNOW),
        wedge([2.2, 0.9, 1.3], [0, 1.85, -0.65], SNOW_SHADE, SNOW, rot=[0, 180, 0]),
        box([0.8, 1.4, 0.8], [0, 1.5, -1.3], "#ecebe4"),
        cone(0.6, 1.3, [0, 2.2, -1.3], "#5a3a2e", segments=4)]),
    "mp_block": M("A concrete anti-tank block, about 1.3 x 1.2 x 1.3, snow on top.", [
        box([1.3, 1.1, 1.3], [0, 0.55, 0], CONCRETE, "#c8c7c0"),
        box([1.2, 0.12, 1.2], [0, 1.15, 0], SNOW)]),
    "mp_bunker_wall": M("A 1-unit piece of the fort's concrete wall, 1.6 high.", [
        box([1.02, 1.6, 0.9], [0, 0.8, 0], "#9c9b94", "#b0afa8"),
        box([1.02, 0.14, 1.0], [0, 1.66, 0], SNOW)]),
    "mp_pylon": M("A cable car pylon: a steel lattice mast with its crossarm.", [
        box([0.7, 0.3, 0.7], [0, 0.15, 0], CONCRETE),
        box([0.32, 6.0, 0.32], [0, 3.1, 0], "#7a7e86", "#8e929a"),
        box([0.3, 0.3, 2.2], [0, 6.1, 0], "#5e6268")]),
    "mp_cable": M("A cable car's two cables across the valley, 80 long along x.", [
        box([80.0, 0.05, 0.05], [0, 6.0, 0.7], "#2a2a2e"),
        box([80.0, 0.05, 0.05], [0, 6.0, -0.7], "#2a2a2e")]),
    "mp_gondola": M("A red cable car cabin hanging from its carriage.", [
        box([0.12, 1.1, 0.12], [0, 5.4, 0], "#333338"),
        box([1.4, 1.0, 1.1], [0, 4.4, 0], "#c23a2e", "#d84a3a"),
        box([1.42, 0.35, 1.12], [0, 4.55, 0], "#d8e4ee"),
        box([1.5, 0.1, 1.2], [0, 3.85, 0], "#4a4a50")]),
    "mp_truck": M("An army lorry with a canvas tilt, along z.", [
        box([1.1, 0.3, 2.8], [0, 0.35, 0], "#2e3228"),
        box([1.1, 0.7, 0.8], [0, 0.75, 1.0], "#4e5a3a", "#5a6644"),
        box([1.15, 0.9, 1.8], [0, 0.95, -0.45], "#6a7050", "#e8ecf0"),
        cyl(0.25, 1.2, [0, 0.25, 0.9], "#1e1e1e", rot=[0, 0, 90], segments=8),
        cyl(0.25, 1.2, [0, 0.25, -0.9], "#1e1e1e", rot=[0, 0, 90], segments=8)]),
    "mp_plough": M("A snow plough: an orange lorry with its blade, along z.", [
        box([1.1, 0.3, 2.6], [0, 0.35, 0], "#2e2e2e"),
        box([1.1, 0.8, 1.0], [0, 0.85, 0.7], "#e07a20", "#f08a30"),
        box([1.1, 0.6, 1.3], [0, 0.75, -0.6], "#c86a18"),
        box([1.6, 0.5, 0.12], [0, 0.3, 1.45], "#d8d8d8", rot=[0, 20, 0]),
        box([0.3, 0.12, 0.3], [0, 1.3, 0.7], "#f0c030")]),
}
