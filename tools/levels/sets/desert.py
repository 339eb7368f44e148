"""The desert and its oil fields (level 4): dunes and red mesas, a highway with tanker trucks,
drilling derricks and nodding pumpjacks, pipelines on their trestles, tank farms, an oasis
with its palms and mudbrick houses, and the refinery with its flare stacks at the end."""
import math

import water
from sets.shapes import M, box, cone, cyl, sphere, wedge

SAND, SAND_LIT, SAND_DARK = "#d8b676", "#e8cc92", "#c09a5c"
MESA, MESA_LIT = "#a4563a", "#c07048"
STEEL, STEEL_LIT = "#9aa0a6", "#b8bec4"
MUD, MUD_LIT = "#c8a070", "#d8b484"


def lattice(width, top, height, color, y0=0.0):
    """Four legs leaning in from `width` apart to `top` apart, with cross braces."""
    parts = []
    lean = math.degrees(math.atan2((width - top) / 2, height))
    for sx in (1, -1):
        for sz in (1, -1):
            parts.append(box([0.1, height, 0.1], [sx * (width + top) / 4, y0 + height / 2,
                                                  sz * (width + top) / 4], color,
                             rot=[-sz * lean, 0, sx * lean]))
    for k in range(1, 4):
        y = y0 + height * k / 4
        w = width - (width - top) * k / 4
        parts.append(box([w, 0.07, 0.07], [0, y, w / 2], color))
        parts.append(box([w, 0.07, 0.07], [0, y, -w / 2], color))
        parts.append(box([0.07, 0.07, w], [w / 2, y, 0], color))
        parts.append(box([0.07, 0.07, w], [-w / 2, y, 0], color))
    return parts


MODELS = {
    "desert_dune": M("A sand dune with a sharp crest, its lee side darker.", [
        sphere(1, [0, -0.3, 0.3], SAND_DARK, SAND, scale=[3.4, 1.1, 1.6], segments=9, rings=4),
        sphere(1, [0.3, -0.2, -0.4], SAND, SAND_LIT, scale=[2.8, 1.0, 1.4], segments=8, rings=4)],
        "flat"),
    "desert_mesa": M("A red mesa: a flat-topped butte of layered rock on a scree skirt.", [
        cyl(5.0, 1.2, [0, 0.4, 0], "#b87a52", "#c88a60", radius_top=4.2, segments=8),
        cyl(3.8, 3.2, [0, 2.6, 0], MESA, MESA_LIT, radius_top=3.5, segments=7),
        cyl(3.5, 0.3, [0, 4.35, 0], "#c8845a", segments=7),
        cyl(2.0, 1.5, [2.6, 1.0, 1.8], MESA, MESA_LIT, radius_top=1.7, segments=6)], "flat"),
    "desert_rocks": M("Sun-bleached rocks half sunk in the sand.", [
        sphere(0.6, [0, 0.15, 0], "#b08a64", "#ccaa84", scale=[1.3, 0.6, 1.0], segments=5, rings=3),
        sphere(0.4, [0.8, 0.1, 0.3], "#a07a56", "#c09a74", segments=5, rings=3),
        sphere(0.3, [-0.6, 0.08, -0.4], "#b08a64", "#ccaa84", segments=4, rings=3)], "flat"),
    "desert_derrick": M("An oil derrick: a tall lattice tower over its pad, a shed beside it.",
        [box([3.0, 0.2, 3.0], [0, 0.1, 0], "#8a8478")] + lattice(2.2, 0.5, 6.0, "#b83a2a", 0.2) + [
        box([0.7, 0.3, 0.7], [0, 6.3, 0], "#7a2a1e"),
        box([1.4, 0.9, 1.1], [1.9, 0.45, -0.6], "#c8c0b0", "#d8d0c0"),
        cyl(0.06, 5.5, [0, 3.0, 0], "#333333", segments=4)]),
    "desert_pumpjack": M("A pumpjack's frame, walking beam and horse head; its crank turns below.", [
        box([2.6, 0.2, 0.9], [0, 0.1, 0], "#6a6a6a"),
        box([0.15, 1.6, 0.15], [0.2, 0.9, 0.3], "#3a3a3a", rot=[-10, 0, 0], mirror=True),
        box([0.15, 1.6, 0.15], [0.2, 0.9, -0.3], "#3a3a3a", rot=[10, 0, 0], mirror=True),
        box([3.0, 0.22, 0.22], [0, 1.75, 0], "#d9a520", "#e8b530", rot=[0, 0, 6]),
        box([0.35, 0.8, 0.3], [1.6, 1.55, 0], "#d9a520", rot=[0, 0, 6]),
        cyl(0.03, 1.4, [1.75, 0.8, 0], "#222222", segments=4),
        box([0.6, 0.5, 0.8], [-1.1, 0.45, 0], "#5a5a5a")]),
    "desert_crank": M("A pumpjack's crank and counterweights, turning about local y.", [
        box([1.1, 0.12, 0.3], [0, 0.32, 0], "#3a3a3a"),
        box([1.1, 0.12, 0.3], [0, -0.32, 0], "#3a3a3a"),
        box([0.45, 0.14, 0.42], [0.45, 0.32, 0], "#c0392b"),
        box([0.45, 0.14, 0.42], [0.45, -0.32, 0], "#c0392b"),
        cyl(0.12, 0.8, [0, 0, 0], "#222222", segments=6)]),
    "desert_tank": M("A storage tank: a broad silver cylinder with a shallow dome and a stair.", [
        cyl(2.0, 2.4, [0, 1.2, 0], "#d8dade", "#eceef0", segments=12),
        cone(2.05, 0.5, [0, 2.4, 0], "#c8cace", segments=12),
        box([0.3, 2.5, 0.3], [2.05, 1.25, 0], "#8a8e92", rot=[0, 0, -8]),
        box([4.2, 0.08, 0.2], [0, 0.9, -2.05], "#b83a2a")]),
    "desert_pipe": M("A 10-unit stretch of pipeline along z on its trestles.", [
        cyl(0.28, 10.2, [0, 0.9, 0], STEEL, STEEL_LIT, rot=[90, 0, 0], segments=8),
        box([0.9, 0.7, 0.12], [0, 0.35, -3.0], "#7a6a5a"),
        box([0.9, 0.7, 0.12], [0, 0.35, 2.0], "#7a6a5a")]),
    "desert_column": M("A refinery's distillation columns on their platform, with a pipe rack.", [
        box([5.0, 0.3, 3.0], [0, 0.15, 0], "#8a8478"),
        cyl(0.6, 6.5, [-1.2, 3.4, 0], "#d8dade", "#eceef0", segments=10),
        cyl(0.45, 5.0, [0.6, 2.8, 0.4], "#d8dade", "#eceef0", segments=10),
        cyl(0.35, 4.0, [1.7, 2.3, -0.6], "#c8cace", segments=8),
        box([0.12, 0.12, 3.0], [-1.2, 5.0, 0], "#b83a2a"),
        box([4.0, 0.15, 0.15], [0, 2.0, 1.2], STEEL),
        box([4.0, 0.15, 0.15], [0, 2.4, 1.2], STEEL)]),
    "desert_flare_stack": M("A flare stack: a tall thin chimney with red and white bands.", [
        cyl(0.25, 6.0, [0, 3.0, 0], "#f2f2f2", radius_top=0.18, segments=8),
        cyl(0.26, 0.6, [0, 4.5, 0], "#c0392b", segments=8),
        cyl(0.21, 0.6, [0, 5.7, 0], "#c0392b", segments=8)]),
    "desert_flame": M("The flare's flame; spun fast, it flickers.", [
        cone(0.45, 1.3, [0, 0.65, 0], "#ff8a20", "#ffe070", segments=5),
        cone(0.3, 0.9, [0.15, 0.45, 0.1], "#ffb040", "#fff0a0", segments=4)]),
    "desert_house": M("A mudbrick house: two cubes with flat roofs and small dark windows.", [
        box([1.8, 1.1, 1.6], [0, 0.55, 0], MUD, MUD_LIT),
        box([1.1, 0.8, 1.0], [0.4, 1.5, 0.2], MUD, MUD_LIT),
        box([1.9, 0.1, 1.7], [0, 1.12, 0], "#b08a5c"),
        box([0.35, 0.6, 0.05], [-0.4, 0.3, -0.81], "#4a3a2a"),
        box([0.25, 0.25, 0.05], [0.45, 0.7, -0.81], "#3a2e24"),
        box([0.25, 0.25, 0.05], [0.4, 1.55, -0.31], "#3a2e24")]),
    "desert_tent": M("A bedouin tent of striped cloth.", [
        wedge([2.4, 0.9, 1.0], [0, 0.45, 0.5], "#5a3a2a", "#7a5038"),
        wedge([2.4, 0.9, 1.0], [0, 0.45, -0.5], "#6a4430", "#8a5a40", rot=[0, 180, 0]),
        box([2.45, 0.05, 0.15], [0, 0.3, -0.8], "#e8d8b0")]),
    # The water lies in the bowl (water.py); the level stretches the pool along x.
    "desert_pool": M("The oasis pool: a dark bed in a bowl of grassy banks.",
                     water.bowl(2.0, 3.0, 3.5, 0.26, bank_color="#7a9a48", bed_color="#2a5a50",
                                outer_color="#8aa656")),
    "desert_tanker": M("A tanker truck heading +z: cab and a silver tank.", [
        box([0.7, 0.55, 0.8], [0, 0.45, 1.1], "#c0392b", "#d04a3a"),
        box([0.72, 0.25, 0.3], [0, 0.6, 1.35], "#9fd0ea"),
        cyl(0.38, 2.0, [0, 0.62, -0.45], "#d8dade", "#eceef0", rot=[90, 0, 0], segments=10),
        box([0.75, 0.2, 3.0], [0, 0.15, 0.05], "#3a3a3a")]),
    "desert_sign": M("A road sign on a post.", [
        box([0.06, 1.1, 0.06], [0, 0.55, 0], "#6a6a6a"),
        box([0.7, 0.45, 0.05], [0, 1.15, 0], "#2e8a4e")]),
}
