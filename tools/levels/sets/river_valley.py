"""The river valley (level 7): a broad river down the valley's right side with barges and a tug
on it, two tributaries across the run, each with a steel road bridge and a rail bridge, a
railway along the left with a goods train, willows and reeds on the banks, vineyards on the
slopes, timber-framed villages and the enemy's bridgehead at the end. Stone walls, hay bales,
log piles, sandbagged nests and the bridge piers hold a tank back and hide the guns.
"""
from sets.shapes import M, box, cone, cyl, sphere, wedge

WATER, WATER_DEEP, BANK = "#3f86a6", "#326f8e", "#7a8a52"
STONE, STONE_LIT = "#9a958a", "#b4afa2"
STEEL, STEEL_DARK = "#5d6670", "#454c55"
TIMBER, PLASTER, ROOF = "#6a4a30", "#ece2cc", "#8e3b2c"

MODELS = {
    "rv_river": M("A 10-unit piece of broad river along z, with reedy banks.", [
        box([5.6, 0.02, 10.1], [0, 0.01, 0], WATER),
        box([2.4, 0.022, 10.1], [0, 0.012, 0], WATER_DEEP),
        box([0.6, 0.025, 10.1], [2.9, 0.012, 0], BANK, mirrorX=True)]),
    "rv_bridge": M("A steel truss road bridge over a tributary, 4 wide and 6 long.", [
        box([3.8, 0.3, 6.2], [0, 0.25, 0], "#8c8a84", "#a3a09a"),
        box([0.18, 1.1, 6.2], [1.85, 0.9, 0], STEEL, mirrorX=True),
        box([0.22, 0.18, 6.2], [1.85, 1.45, 0], STEEL_DARK, mirrorX=True)] +
        [box([0.12, 1.25, 0.12], [1.85, 0.9, -2.6 + 1.3 * k], STEEL_DARK, rot=[35, 0, 0],
             mirrorX=True) for k in range(5)] +
        [box([4.4, 0.9, 0.7], [0, 0.0, z], STONE) for z in (-3.0, 3.0)]),
    "rv_rail": M("A 10-unit stretch of track: ballast, sleepers, two rails.", [
        box([1.7, 0.05, 10.05], [0, 0.025, 0], "#8a8478")] +
        [box([1.5, 0.04, 0.22], [0, 0.06, -4.5 + k], "#5e4632") for k in range(10)] +
        [box([0.08, 0.06, 10.05], [0.5, 0.1, 0], "#6a6e74", mirrorX=True)]),
    "rv_rail_bridge": M("A stone rail viaduct of three arches over a tributary.", [
        box([2.2, 0.5, 7.0], [0, 0.35, 0], STONE, STONE_LIT),
        box([0.15, 0.3, 7.0], [1.05, 0.75, 0], "#7d786e", mirrorX=True)] +
        [box([2.4, 0.8, 0.6], [0, -0.05, z], "#86817a") for z in (-2.3, 0, 2.3)]),
    "rv_willow": M("A weeping willow by the water.", [
        cyl(0.14, 0.9, [0, 0.45, 0], "#5e4a34"),
        sphere(1, [0, 1.3, 0], "#6f9a48", "#8fb85c", segments=7, rings=4,
               scale=[1.0, 0.75, 1.0]),
        cyl(0.95, 0.9, [0, 0.75, 0], "#5f8a3e", radius_top=0.8, segments=8)]),
    "rv_poplar": M("A tall slim poplar.", [
        cyl(0.09, 0.7, [0, 0.35, 0], "#6a5238"),
        sphere(1, [0, 1.6, 0], "#4f7f36", "#6a9c44", segments=6, rings=5,
               scale=[0.45, 1.2, 0.45])]),
    "rv_reeds": M("A clump of reeds and a few cattails.", [
        cone(0.35, 0.7, [0, 0.35, 0], "#8aa050", "#a6b866", segments=5),
        cone(0.25, 0.55, [0.35, 0.27, 0.2], "#7d9448", segments=5),
        cyl(0.04, 0.12, [0.1, 0.75, 0.05], "#6a4a2c")]),
    "rv_vineyard": M("A vineyard on the slope, 8 x 8: rows of vines along z.", [
        box([8.0, 0.02, 8.0], [0, 0.01, 0], "#9a8a5a")] +
        [box([0.35, 0.4, 7.6], [-3.5 + k, 0.2, 0], "#4e7a32", "#6a9a40") for k in range(8)]),
    "rv_meadow": M("A hay meadow, 8 x 8, mown in strips.", [
        box([8.0, 0.02, 8.0], [0, 0.01, 0], "#a8b060")] +
        [box([0.5, 0.03, 8.0], [-3.0 + 1.5 * k, 0.015, 0], "#c2bf72") for k in range(5)]),
    "rv_house": M("A timber-framed house with a steep red roof.", [
        box([2.2, 1.4, 2.8], [0, 0.7, 0], PLASTER, "#f4ecda"),
        box([2.25, 0.1, 2.85], [0, 0.7, 0], TIMBER),
        box([0.1, 1.4, 2.85], [1.08, 0.7, 0], TIMBER, mirrorX=True),
        wedge([2.8, 1.0, 1.5], [0, 1.9, 0.75], ROOF),
        wedge([2.8, 1.0, 1.5], [0, 1.9, -0.75], ROOF, rot=[0, 180, 0]),
        box([0.4, 0.4, 0.05], [0.5, 1.0, 1.43], "#4a6070", mirrorX=True)]),
    "rv_mill": M("A water mill with its wheel, by the bank.", [
        box([2.6, 1.8, 2.4], [0, 0.9, 0], STONE, STONE_LIT),
        wedge([3.0, 1.0, 1.3], [0, 2.3, 0.65], "#5e5a54"),
        wedge([3.0, 1.0, 1.3], [0, 2.3, -0.65], "#5e5a54", rot=[0, 180, 0]),
        cyl(0.9, 0.3, [1.45, 0.8, 0], "#6e5236", rot=[0, 0, 90], segments=10)]),
    "rv_stone_wall": M("A field wall of grey stones, 1 wide.", [
        box([1.05, 0.55, 0.5], [0, 0.27, 0], STONE, STONE_LIT),
        box([0.4, 0.14, 0.36], [0.2, 0.61, 0], "#8a857a", rot=[0, 15, 0]),
        box([0.34, 0.12, 0.3], [-0.25, 0.6, 0.05], "#a29d90", rot=[0, -20, 0])]),
    "rv_hay": M("Round hay bales, three in a row and one on top, about 2.2 x 1.3 x 1.2.", [
        cyl(0.5, 0.9, [-0.75, 0.5, 0], "#d6b85e", "#e2c878", rot=[0, 0, 90], segments=10),
        cyl(0.5, 0.9, [0.25, 0.5, 0], "#cfb056", "#e2c878", rot=[0, 0, 90], segments=10),
        cyl(0.5, 0.9, [-0.25, 1.2, 0], "#d9bc64", "#e6cc80", rot=[0, 0, 90], segments=10)]),
    "rv_logs": M("A pile of felled logs, about 2.4 x 1 x 1.6.", [
        cyl(0.28, 2.4, [0, 0.28, z], "#7a5a3a", "#b08a5a", rot=[0, 0, 90], segments=7)
        for z in (-0.55, 0, 0.55)] +
        [cyl(0.28, 2.4, [0, 0.76, z], "#6e5032", "#b08a5a", rot=[0, 0, 90], segments=7)
         for z in (-0.28, 0.28)]),
    "rv_nest": M("A gun nest's ring of sandbags, 2.4 across, open at the back.", [
        box([2.4, 0.75, 0.5], [0, 0.37, 0.95], "#b0a078", "#c4b48a"),
        box([0.5, 0.75, 1.6], [1.0, 0.37, 0.2], "#a89870", "#c4b48a", mirrorX=True)]),
    "rv_pier": M("A bridge's ruined pier standing in the fields, about 2 x 2 x 2.", [
        box([2.0, 2.0, 2.0], [0, 1.0, 0], STONE, STONE_LIT),
        box([2.3, 0.25, 2.3], [0, 2.05, 0], "#7d786e"),
        box([0.8, 0.5, 0.6], [0.5, 2.35, 0.4], "#8a857a", rot=[0, 20, 0])]),
    "rv_barge": M("A river barge with a cargo of coal and a wheelhouse aft, along z.", [
        box([1.5, 0.45, 5.2], [0, 0.2, 0], "#3e4a52", "#57646c"),
        box([1.2, 0.3, 3.4], [0, 0.5, 0.5], "#2a2a2a", "#3a3a3a"),
        box([0.9, 0.7, 0.9], [0, 0.75, -2.0], "#e4dccc", "#f0e8d8"),
        box([1.0, 0.08, 1.0], [0, 1.12, -2.0], "#8e3b2c")]),
    "rv_tug": M("A river tug with a funnel, along z.", [
        box([1.1, 0.45, 2.6], [0, 0.2, 0], "#7a2e24", "#943a2e"),
        wedge([1.1, 0.45, 0.6], [0, 0.2, 1.6], "#7a2e24"),
        box([0.8, 0.6, 1.0], [0, 0.7, -0.2], "#f0ece2"),
        cyl(0.14, 0.6, [0, 1.2, -0.5], "#2a2a2a", segments=8)]),
    "rv_locomotive": M("A small steam locomotive, along z.", [
        box([1.2, 0.3, 3.2], [0, 0.3, 0], "#2a2a2e"),
        cyl(0.5, 2.0, [0, 0.95, 0.45], "#2f3a34", rot=[90, 0, 0], segments=10),
        box([1.2, 1.2, 1.0], [0, 1.0, -1.0], "#33403a", "#3e4c44"),
        cyl(0.16, 0.5, [0, 1.6, 1.1], "#1e1e1e", segments=8),
        box([1.1, 0.12, 0.2], [0, 0.2, 1.7], "#8e3b2c")]),
    "rv_flatcar": M("A flat wagon carrying a tarpaulined load, along z.", [
        box([1.2, 0.3, 3.2], [0, 0.35, 0], "#4a3e34"),
        box([1.1, 0.7, 2.6], [0, 0.85, 0], "#5e6a44", "#6e7a50")]),
    "rv_boxcar": M("A wooden goods wagon, along z.", [
        box([1.2, 0.3, 3.2], [0, 0.35, 0], "#3a3430"),
        box([1.2, 1.1, 3.1], [0, 1.05, 0], "#8a4a30", "#9a5a3e"),
        box([1.25, 0.08, 3.15], [0, 1.62, 0], "#5a5450")]),
    "rv_crane": M("A riverside loading crane's tower (its jib turns).", [
        box([1.4, 0.4, 1.4], [0, 0.2, 0], "#6a6a64"),
        box([0.5, 3.0, 0.5], [0, 1.9, 0], "#c8a030", "#d8b040"),
        box([0.8, 0.5, 0.8], [0, 3.6, 0], "#b89028")]),
    "rv_jib": M("A loading crane's jib and counterweight.", [
        box([0.3, 0.3, 4.0], [0, 0, 1.3], "#d8b040"),
        box([0.6, 0.5, 0.7], [0, 0, -0.9], "#5a5a54"),
        cyl(0.03, 1.4, [0, -0.7, 3.1], "#2a2a2a", segments=4)]),
}
