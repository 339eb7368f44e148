"""The front line on land (level 6): a valley road through pine woods and farmland, a river
and its bridge, a shelled village, a rocky pass and an enemy fuel depot. Boulders, ruins,
sandbag walls, tank traps and wrecks hold a tank back; craters and fences only look the part.
"""
from sets.shapes import M, box, cone, cyl, sphere, wedge

GRASS, DRY, MUD = "#7f9650", "#a3a064", "#6e5f48"
STONE, DARK_STONE = "#8d8a82", "#6e6b66"
SAND_BAG, CONCRETE = "#b5a27a", "#a9a69c"

MODELS = {
    "bf_road": M("A 5 x 5 stretch of dirt road with wheel ruts.", [
        box([3.4, 0.02, 5.05], [0, 0.01, 0], "#9a8a6c"),
        box([0.3, 0.022, 5.05], [-0.8, 0.012, 0], "#857657"),
        box([0.3, 0.022, 5.05], [0.8, 0.012, 0], "#857657")]),
    "bf_river": M("A 10-unit piece of river along z, with muddy banks (turned to lie across).", [
        box([4.2, 0.02, 10.1], [0, 0.01, 0], "#3d7fa8"),
        box([0.5, 0.025, 10.1], [2.2, 0.012, 0], "#7d8c5a", mirrorX=True)]),
    "bf_bridge": M("A stone bridge of two arches carrying the road over the river.", [
        box([3.8, 0.35, 6.0], [0, 0.3, 0], STONE, "#a29e94"),
        box([0.25, 0.35, 6.0], [1.8, 0.62, 0], DARK_STONE, mirrorX=True),
        box([4.2, 0.6, 0.6], [0, 0.0, 0], DARK_STONE)]),
    "bf_rock": M("A boulder and a smaller one against it, about 2 x 1.2 x 2.", [
        sphere(1, [0, 0.5, 0], STONE, "#a19e96", segments=7, rings=4, scale=[1.045, 0.665, 0.95]),
        sphere(1, [0.75, 0.3, 0.5], DARK_STONE, STONE, segments=6, rings=4,
               scale=[0.55, 0.44, 0.495])]),
    "bf_rock_big": M("A craggy outcrop, about 3.4 x 2 x 3.", [
        sphere(1, [0, 0.8, 0], DARK_STONE, "#9a978e", segments=7, rings=4,
               scale=[1.725, 1.125, 1.5]),
        sphere(1, [-1.0, 0.6, 0.8], STONE, "#a7a39a", segments=6, rings=4, scale=[0.9, 0.9, 0.9]),
        sphere(1, [1.1, 0.45, -0.7], STONE, segments=6, rings=4, scale=[0.7, 0.7, 0.7])]),
    "bf_pine": M("A dark pine.", [
        cyl(0.1, 0.6, [0, 0.3, 0], "#5b3f28"),
        cone(0.75, 1.3, [0, 1.05, 0], "#24502f", "#2f6338", segments=7),
        cone(0.55, 1.0, [0, 1.65, 0], "#2a5a34", "#37703f", segments=7)]),
    "bf_house": M("A stone farmhouse with a red roof, 2.6 x 2 x 3.2.", [
        box([2.6, 1.3, 3.2], [0, 0.65, 0], "#d8cdb6", "#e4dbc6"),
        wedge([3.3, 0.8, 1.4], [0, 1.7, 0.72], "#a44a34", rot=[0, 0, 0]),
        wedge([3.3, 0.8, 1.4], [0, 1.7, -0.72], "#a44a34", rot=[0, 180, 0]),
        box([0.5, 0.7, 0.05], [0.5, 0.45, 1.61], "#5a4632"),
        box([0.45, 0.4, 0.05], [-0.6, 0.8, 1.61], "#4a5f70")]),
    "bf_ruin": M("A shelled house: broken walls, no roof, rubble.", [
        box([2.6, 1.1, 0.3], [0, 0.55, 1.45], "#c8bda6", "#b4a990"),
        box([0.3, 0.8, 2.9], [-1.15, 0.4, 0], "#c8bda6", "#b4a990"),
        box([1.4, 0.5, 0.3], [0.6, 0.25, -1.45], "#bfb49c"),
        box([0.3, 1.3, 1.4], [1.15, 0.65, 0.75], "#c8bda6"),
        sphere(1, [0.3, 0.15, -0.3], "#8c8270", segments=6, rings=3, scale=[0.84, 0.24, 0.72])]),
    "bf_sandbags": M("A curved run of sandbags, 1 wide.", [
        box([1.05, 0.22, 0.5], [0, 0.11, 0], SAND_BAG, "#c7b68e"),
        box([0.95, 0.22, 0.46], [0, 0.33, 0], "#a8966e", SAND_BAG),
        box([0.8, 0.2, 0.42], [0, 0.54, 0], SAND_BAG)]),
    "bf_wall": M("A concrete wall section, 1 wide and 1.2 high.", [
        box([1.0, 1.2, 0.4], [0, 0.6, 0], CONCRETE, "#bdbab0"),
        box([1.0, 0.08, 0.46], [0, 1.22, 0], "#8c8a82")]),
    "bf_tank_trap": M("A steel hedgehog of three crossed beams.", [
        box([0.16, 1.3, 0.16], [0, 0.5, 0], "#4a4640", rot=[40, 0, 0]),
        box([0.16, 1.3, 0.16], [0, 0.5, 0], "#4a4640", rot=[-40, 0, 0]),
        box([1.3, 0.16, 0.16], [0, 0.5, 0], "#4a4640", rot=[0, 0, 35])]),
    "bf_wreck": M("A burnt-out tank, turret askew.", [
        box([1.2, 0.5, 2.0], [0, 0.3, 0], "#3f3a33", "#544d43"),
        box([0.3, 0.4, 2.2], [0.65, 0.2, 0], "#2a2622", mirrorX=True),
        box([0.75, 0.32, 0.85], [0.1, 0.7, -0.1], "#4a443b", rot=[0, 25, 8]),
        cyl(0.05, 0.9, [0.45, 0.72, 0.5], "#2a2622", rot=[80, 25, 0])]),
    "bf_crater": M("A shell crater: a dark ring of churned earth.", [
        cyl(1.0, 0.03, [0, 0.012, 0], "#5d513e", segments=9),
        cyl(0.6, 0.035, [0, 0.014, 0], "#3e352a", segments=8)]),
    "bf_fence": M("A 3-unit run of wooden fence.", [
        box([3.0, 0.08, 0.06], [0, 0.45, 0], "#8a6a48"),
        box([3.0, 0.08, 0.06], [0, 0.25, 0], "#8a6a48"),
        box([0.1, 0.6, 0.1], [-1.4, 0.3, 0], "#6e5238", mirrorX=True)]),
    "bf_fuel_tank": M("A fuel tank of the depot, 2.4 across.", [
        cyl(1.2, 1.8, [0, 0.9, 0], "#9aa08c", "#b0b6a0", segments=12),
        cyl(1.25, 0.1, [0, 1.82, 0], "#6e7464", segments=12),
        box([0.12, 1.9, 0.12], [1.2, 0.95, 0], "#555a50")]),
    "bf_shed": M("A depot shed with a curved roof, 4 x 2.2 x 6.", [
        box([4.0, 1.4, 6.0], [0, 0.7, 0], "#7d8270", "#8e9380"),
        cyl(2.0, 6.0, [0, 1.4, 0], "#6a705e", rot=[90, 0, 0], segments=10, scale=[1, 1, 0.4]),
        box([1.6, 1.1, 0.05], [0, 0.55, 3.01], "#3a3c36")]),
    "bf_barrels": M("A stack of fuel drums.", [
        cyl(0.28, 0.6, [0, 0.3, 0], "#4f6a44", segments=8),
        cyl(0.28, 0.6, [0.58, 0.3, 0.1], "#8a3a2a", segments=8),
        cyl(0.28, 0.6, [0.28, 0.3, 0.55], "#4f6a44", segments=8),
        cyl(0.28, 0.6, [0.3, 0.9, 0.25], "#4f6a44", segments=8)]),
    "bf_field": M("A ploughed field, 8 x 8, furrows along z.", [
        box([8.0, 0.02, 8.0], [0, 0.01, 0], "#8d7350")] +
        [box([0.12, 0.025, 8.0], [-3.6 + 0.8 * k, 0.012, 0], "#79613f") for k in range(10)]),
    "bf_bush": M("A low bush.", [
        sphere(1, [0, 0.3, 0], "#4a6e34", "#5c8440", segments=6, rings=4,
               scale=[0.54, 0.36, 0.45])]),
}
