"""The ruined city and its fortress (level 10): a cracked avenue through a shelled city under a
smoky evening sky, gutted blocks of flats, heaps of rubble, wrecked cars and a burnt bus,
bent street lamps, fires in the ruins, a park of dead trees; at the end the enemy's fortress:
thick walls with towers, a gatehouse, bunkers, a keep with its radar and searchlights.
Blocks, rubble heaps, wrecks, barricades and the fortress walls hold the tank back and hide
the guns behind them; craters, kerbs and the far blocks only look the part."""
from sets.shapes import M, box, cone, cyl, sphere, wedge

CONCRETE, CONCRETE_LIT, CONCRETE_DARK = "#8e8a84", "#a8a49c", "#66625e"
BRICK, BRICK_LIT = "#9a5a44", "#b06a50"
SOOT, WINDOW = "#3a3634", "#2a2a30"
FORT, FORT_LIT, FORT_DARK = "#7a7468", "#948e80", "#5a554c"


def windows(w, h, d, floors, per, y0=0.5, step=0.9):
    """Dark window holes on the front (-z) and back faces of a block."""
    parts = []
    for f in range(floors):
        for k in range(per):
            x = -w / 2 + (k + 0.5) * w / per
            for side in (-1, 1):
                parts.append(box([0.32, 0.4, 0.04], [x, y0 + f * step, side * (d / 2 + 0.01)],
                                 WINDOW))
    return parts


MODELS = {
    "ruins_street": M("A 5 x 5 stretch of the cracked avenue with its kerbs and a broken line.",
                      [box([4.4, 0.02, 5.05], [0, 0.01, 0], "#5a5856"),
                       box([0.25, 0.05, 5.05], [2.3, 0.025, 0], "#8a8680", mirror=True),
                       box([0.12, 0.022, 1.4], [0, 0.012, -1.2], "#d8d0b0"),
                       box([0.12, 0.022, 1.4], [0, 0.012, 1.4], "#d8d0b0"),
                       box([0.9, 0.023, 0.08], [-1.0, 0.013, 0.5], "#3a3836", rot=[0, 30, 0])]),
    "ruins_pavement": M("A 5 x 5 square of paving stones.", [
        box([5.0, 0.02, 5.0], [0, 0.01, 0], "#7a766e"),
        box([5.0, 0.022, 0.05], [0, 0.012, 0], "#66625c"),
        box([0.05, 0.022, 5.0], [0, 0.012, 0], "#66625c")]),
    "ruins_block": M("A gutted block of flats, 3 x 3.2 x 3: broken top floors, soot over the "
                     "windows.", [
        box([3.0, 2.2, 3.0], [0, 1.1, 0], CONCRETE, CONCRETE_LIT),
        box([1.8, 1.0, 3.0], [-0.6, 2.7, 0], CONCRETE, CONCRETE_LIT),
        box([0.3, 0.6, 1.6], [1.0, 2.5, 0.6], CONCRETE_DARK),
        box([1.2, 0.6, 0.04], [0.6, 1.7, -1.52], SOOT)] + windows(3.0, 2.2, 3.0, 2, 3)),
    "ruins_tower": M("A tall shelled tower block far from the avenue.", [
        box([3.6, 5.5, 3.6], [0, 2.75, 0], "#86827c", "#a09c94"),
        box([2.2, 1.4, 3.6], [0.7, 6.2, 0], "#86827c", "#a09c94"),
        box([1.4, 1.2, 0.05], [-0.6, 4.6, -1.81], SOOT)] + windows(3.6, 5.5, 3.6, 5, 3, 0.7,
                                                                   1.05)),
    "ruins_brick": M("The brick shell of a shop: two walls standing, no roof, rubble inside.", [
        box([2.8, 1.8, 0.3], [0, 0.9, 1.25], BRICK, BRICK_LIT),
        box([0.3, 1.4, 2.6], [-1.25, 0.7, 0], BRICK, BRICK_LIT),
        box([1.0, 0.9, 0.3], [0.9, 0.45, -1.25], BRICK),
        sphere(1, [0.3, 0.15, -0.2], "#7a5a48", segments=6, rings=3, scale=[1.0, 0.35, 0.8]),
        box([0.6, 0.5, 0.05], [-0.5, 1.1, 1.41], WINDOW)]),
    "ruins_rubble": M("A heap of rubble: broken concrete slabs and bricks, about 2.4 x 1.2.", [
        sphere(1, [0, 0.1, 0], "#7e7a74", "#948f86", segments=7, rings=3,
               scale=[1.25, 0.75, 1.05]),
        box([1.2, 0.15, 0.8], [0.3, 0.7, 0.1], CONCRETE_LIT, rot=[12, 30, 18]),
        box([0.9, 0.12, 0.6], [-0.6, 0.45, -0.3], CONCRETE, rot=[-15, -20, 10]),
        box([0.4, 0.3, 0.3], [0.7, 0.2, -0.6], BRICK),
        box([0.06, 0.06, 1.2], [-0.2, 0.8, 0.3], "#4a3a30", rot=[30, 50, 0])]),
    "ruins_bits": M("Bricks and bits of concrete strewn on the road.", [
        box([0.3, 0.12, 0.2], [0, 0.06, 0], BRICK, rot=[0, 20, 0]),
        box([0.4, 0.1, 0.3], [0.5, 0.05, 0.3], CONCRETE, rot=[0, -35, 0]),
        box([0.25, 0.1, 0.25], [-0.4, 0.05, -0.3], CONCRETE_DARK)]),
    "ruins_car": M("A burnt-out car, rusted and flattened.", [
        box([0.85, 0.35, 1.8], [0, 0.25, 0], "#5a3e30", "#6e4e3a"),
        box([0.75, 0.28, 0.9], [0, 0.55, -0.1], "#4a3a30"),
        box([0.7, 0.2, 0.05], [0, 0.55, 0.36], "#222222"),
        cyl(0.16, 0.12, [0.42, 0.16, 0.6], "#1e1e1e", rot=[0, 0, 90], segments=6, mirror=True),
        cyl(0.16, 0.12, [0.42, 0.16, -0.6], "#1e1e1e", rot=[0, 0, 90], segments=6, mirror=True)]),
    "ruins_bus": M("A burnt bus on its side across a lane, 1.2 x 1.2 x 4.", [
        box([1.2, 1.15, 4.0], [0, 0.6, 0], "#6e4a34", "#805a40"),
        box([0.05, 0.45, 3.4], [0.61, 0.75, 0], "#242424"),
        box([1.2, 0.2, 4.0], [0, 1.25, 0], "#4e3a2c")]),
    "ruins_barricade": M("A barricade of concrete blocks, 1 wide.", [
        box([0.95, 0.7, 0.6], [0, 0.35, 0], "#a09c94", "#b8b4aa"),
        box([0.5, 0.35, 0.5], [0.15, 0.88, 0], "#928e86")]),
    "ruins_lamp": M("A street lamp bent by a blast.", [
        cyl(0.06, 2.2, [0, 1.1, 0], "#3a3c40", segments=6, rot=[0, 0, 8]),
        box([0.7, 0.06, 0.1], [0.45, 2.15, 0], "#3a3c40", rot=[0, 0, -20]),
        box([0.25, 0.1, 0.18], [0.8, 2.0, 0], "#2a2a2a")]),
    "ruins_crater": M("A shell crater in the tarmac.", [
        cyl(1.0, 0.03, [0, 0.012, 0], "#3e3a36", segments=9),
        cyl(0.6, 0.035, [0, 0.014, 0], "#26221e", segments=8)]),
    "ruins_deadtree": M("A dead tree of the park, stripped bare.", [
        cyl(0.1, 1.6, [0, 0.8, 0], "#3e3228", segments=5),
        box([0.06, 0.8, 0.06], [0.25, 1.6, 0], "#3e3228", rot=[0, 0, -35]),
        box([0.06, 0.7, 0.06], [-0.2, 1.5, 0.1], "#3e3228", rot=[20, 0, 30])]),
    "ruins_grass": M("A patch of dead grass.", [
        cyl(1.5, 0.015, [0, 0.008, 0], "#6a6a44", segments=8, scale=[1, 1, 0.7])]),
    "ruins_fire_base": M("A smouldering heap where a fire burns.", [
        sphere(1, [0, 0.05, 0], "#3a2e28", "#4a3a30", segments=6, rings=3,
               scale=[0.9, 0.4, 0.8])]),
    "ruins_flame": M("Flames; spun fast, they flicker.", [
        cone(0.5, 1.2, [0, 0.6, 0], "#ff6a18", "#ffd060", segments=5),
        cone(0.32, 0.8, [0.2, 0.4, 0.1], "#ff9a30", "#fff0a0", segments=4),
        cone(0.25, 0.6, [-0.2, 0.3, -0.15], "#ff8a20", "#ffe070", segments=4)]),
    "ruins_fort_wall": M("A section of the fortress wall, 1 wide, 1.6 high, crenellated.", [
        box([1.02, 1.4, 0.9], [0, 0.7, 0], FORT, FORT_LIT),
        box([0.45, 0.3, 0.9], [0.25, 1.55, 0], FORT, FORT_LIT),
        box([1.02, 0.1, 1.0], [0, 0.05, 0], FORT_DARK)]),
    "ruins_fort_tower": M("A round tower of the fortress wall, 2.6 across.", [
        cyl(1.3, 2.6, [0, 1.3, 0], FORT, FORT_LIT, segments=10),
        cyl(1.4, 0.3, [0, 2.75, 0], FORT_DARK, FORT, segments=10),
        box([0.4, 0.12, 0.05], [0, 1.8, -1.3], "#1e1e20")]),
    "ruins_keep": M("The fortress keep: a massive square tower with an upper storey.", [
        box([5.0, 3.6, 4.0], [0, 1.8, 0], FORT, FORT_LIT),
        box([3.6, 1.8, 3.0], [0, 4.5, 0], FORT_DARK, FORT),
        box([5.2, 0.2, 4.2], [0, 3.7, 0], FORT_DARK),
        box([0.5, 0.4, 0.05], [-1.2, 2.4, -2.01], "#ffb050"),
        box([0.5, 0.4, 0.05], [1.2, 2.4, -2.01], "#ffb050"),
        box([1.4, 1.6, 0.05], [0, 0.8, -2.01], "#2a2624")]),
    "ruins_bunker": M("A concrete bunker with a dark firing slit, half sunk in the ground.", [
        box([2.4, 0.9, 1.8], [0, 0.45, 0], "#8a867a", "#9e9a8e"),
        wedge([2.4, 0.4, 0.5], [0, 0.2, -1.15], "#7a766c", rot=[0, 180, 0]),
        box([1.4, 0.16, 0.05], [0, 0.6, -0.91], "#1a1a1a")]),
    "ruins_tank_trap": M("A steel hedgehog of three crossed beams.", [
        box([0.16, 1.3, 0.16], [0, 0.5, 0], "#3a3834", rot=[40, 0, 0]),
        box([0.16, 1.3, 0.16], [0, 0.5, 0], "#3a3834", rot=[-40, 0, 0]),
        box([1.3, 0.16, 0.16], [0, 0.5, 0], "#3a3834", rot=[0, 0, 35])]),
    "ruins_flag": M("A tall flagpole with a red banner.", [
        cyl(0.05, 3.5, [0, 1.75, 0], "#8a8a8a", segments=5),
        box([0.05, 0.7, 1.1], [0, 3.1, 0.55], "#b02a22")]),
    "ruins_tower_base": M("A searchlight post on the wall: a steel tower with a platform.", [
        box([0.1, 3.2, 0.1], [0.35, 1.6, 0.35], "#4a4a4e", mirror=True),
        box([0.1, 3.2, 0.1], [0.35, 1.6, -0.35], "#4a4a4e", mirror=True),
        box([1.1, 0.12, 1.1], [0, 3.25, 0], "#5a5a5e"),
        cyl(0.22, 0.3, [0, 3.45, 0], "#2a2a2a", segments=8)]),
    "ruins_beam": M("A searchlight's beam: a long pale cone slanting down to the ground.", [
        cone(0.7, 8.0, [0, -1.6, 3.9], "#3a3220", rot=[-78, 0, 0], segments=8)]),
}
