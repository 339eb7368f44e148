"""The harbour under guns (level 14): concrete quays with rails, bollards and fenders, brick
sheds with saw-tooth roofs, grain silos, oil tanks, gantry cranes, moored freighters and
tankers, tugs, harbour beacons on the breakwater heads, a boom across the basin and the
harbour citadel with its casemates. The coast set's slewing cranes and containers serve too."""
from sets.shapes import M, box, cone, cyl, sphere, wedge

CONCRETE, DARK_CONCRETE, EDGE = "#a9a59b", "#86837b", "#5b5953"
BRICK, DARK_BRICK, ROOF = "#9a5440", "#7a3f30", "#5d6168"
RUST, BLACK, WHITE = "#8e3b26", "#2c2e31", "#ece8de"
STEEL, BLUE = "#6f767d", "#2f5f92"


def fenders(length):
    """Black tyre fenders hung along the quay's face at +x."""
    n = int(length // 2.5)
    return [cyl(0.16, 0.12, [0.04, -0.05, -length / 2 + 1.25 + 2.5 * k], BLACK, rot=[0, 0, 90],
                segments=8) for k in range(n)]


MODELS = {
    "harb_quay": M("A 5-unit stretch of concrete quay along z: the land to -x, the quay wall "
                   "dropping into the basin at +x, rails, a bollard and tyre fenders.", [
        box([7.0, 2.3, 5.2], [-3.5, -0.85, 0], DARK_CONCRETE, CONCRETE),
        box([0.25, 2.3, 5.2], [-0.1, -0.85, 0], EDGE, "#bdb9ae"),
        box([0.06, 0.03, 5.2], [-1.3, 0.31, 0], "#4a4a4a"),
        box([0.06, 0.03, 5.2], [-1.9, 0.31, 0], "#4a4a4a"),
        cyl(0.13, 0.26, [-0.45, 0.43, 1.0], BLACK, "#3a3a3a", segments=8)] + fenders(5.2)),
    "harb_shed": M("A brick harbour shed with a saw-tooth roof of three bays, 4 x 6.", [
        box([4.0, 1.8, 6.0], [0, 0.9, 0], BRICK, DARK_BRICK)] +
        [wedge([4.0, 0.7, 2.0], [0, 2.15, -2.0 + 2.0 * k], ROOF, "#70757c") for k in range(3)] +
        [box([0.05, 1.0, 1.4], [2.02, 0.5, -1.8 + 1.8 * k], "#3b3f44") for k in range(3)] +
        [box([4.02, 0.08, 6.02], [0, 1.2, 0], "#c9b28a")]),
    "harb_silo": M("A grain silo: four tall concrete bins and the head house on top.", [
        cyl(0.85, 4.2, [-0.9, 2.1, -0.9], CONCRETE, "#bcb8ae", segments=12),
        cyl(0.85, 4.2, [0.9, 2.1, -0.9], CONCRETE, "#bcb8ae", segments=12),
        cyl(0.85, 4.2, [-0.9, 2.1, 0.9], CONCRETE, "#bcb8ae", segments=12),
        cyl(0.85, 4.2, [0.9, 2.1, 0.9], CONCRETE, "#bcb8ae", segments=12),
        box([2.2, 1.0, 3.4], [0, 4.7, 0], "#c7c1b4", "#d8d2c4"),
        box([0.4, 0.4, 0.05], [0.6, 4.8, -1.72], "#3b3f44")]),
    "harb_tank": M("An oil storage tank with a shallow roof and a stair.", [
        cyl(1.5, 1.7, [0, 0.85, 0], "#d4d0c6", "#e4e0d6", segments=14),
        cone(1.5, 0.3, [0, 1.85, 0], "#bdb9ae", segments=14),
        box([0.14, 1.8, 0.5], [1.52, 0.9, 0], "#5a5e62", rot=[0, 0, 12]),
        box([3.06, 0.12, 0.2], [0, 0.6, -1.45], "#c0392b")]),
    "harb_crates": M("Stacked crates and oil drums on a pallet.", [
        box([0.8, 0.6, 0.8], [0, 0.3, 0], "#a07a48", "#b08a58"),
        box([0.8, 0.6, 0.8], [0.85, 0.3, 0.1], "#9a7040", "#aa8050"),
        box([0.7, 0.5, 0.7], [0.4, 0.85, 0.05], "#a07a48", "#b08a58"),
        cyl(0.22, 0.6, [-0.7, 0.3, 0.5], "#2f5f92", "#3f6fa2", segments=8),
        cyl(0.22, 0.6, [-0.7, 0.3, -0.05], "#c0392b", "#d0493b", segments=8)]),
    "harb_gantry": M("A container gantry crane on the quay: two portal frames, the boom out "
                     "over the water at +x and the trolley's cabin.", [
        box([0.3, 4.2, 0.3], [-1.6, 2.1, 1.4], BLUE), box([0.3, 4.2, 0.3], [0.6, 2.1, 1.4], BLUE),
        box([0.3, 4.2, 0.3], [-1.6, 2.1, -1.4], BLUE), box([0.3, 4.2, 0.3], [0.6, 2.1, -1.4], BLUE),
        box([2.5, 0.3, 0.3], [-0.5, 3.2, 1.4], BLUE), box([2.5, 0.3, 0.3], [-0.5, 3.2, -1.4], BLUE),
        box([7.5, 0.4, 0.9], [1.4, 4.35, 0], "#3f74aa", "#4f84ba"),
        box([0.8, 0.6, 0.8], [2.6, 3.95, 0], "#e0a020"),
        cyl(0.02, 1.8, [2.6, 2.8, 0], "#333333", segments=4),
        box([2.2, 0.9, 1.0], [-0.5, 4.6, 0], "#2f5f92", "#3f6fa2")]),
    "harb_freighter": M("A moored freighter along z, 12 long: a rust-red hull, four hatches, "
                        "two cargo masts and the white bridge aft.", [
        box([2.8, 1.3, 11.0], [0, 0.25, 0], RUST, "#9e4b36"),
        wedge([2.8, 1.3, 1.6], [0, 0.25, 6.3], RUST, "#9e4b36", rot=[0, 180, 0]),
        box([2.82, 0.3, 12.6], [0, -0.25, 0.4], BLACK),
        box([2.5, 0.06, 10.8], [0, 0.91, 0], "#6e6a60")] +
        [box([1.8, 0.3, 1.4], [0, 1.05, 4.2 - 2.0 * k], "#4d5a45", "#5d6a55") for k in range(4)] +
        [cyl(0.09, 2.6, [0, 2.2, 3.2], "#d9a520", segments=6),
         cyl(0.09, 2.6, [0, 2.2, -0.8], "#d9a520", segments=6),
         box([0.06, 0.06, 2.6], [0, 3.0, 2.2], "#d9a520", rot=[25, 0, 0]),
         box([2.5, 1.6, 2.2], [0, 1.75, -4.2], WHITE, "#ffffff"),
         box([2.7, 0.25, 0.7], [0, 2.5, -3.4], "#8fc6e8"),
         cyl(0.4, 1.1, [0, 3.0, -4.8], BLACK, "#222222", segments=10),
         box([0.82, 0.3, 0.05], [0, 3.0, -4.4], "#c0392b")]),
    "harb_tanker": M("A moored tanker along z, 14 long: a black hull, the pipe deck and the "
                     "bridge aft.", [
        box([3.0, 1.1, 13.0], [0, 0.2, 0], BLACK, "#3c3e41"),
        wedge([3.0, 1.1, 1.6], [0, 0.2, 7.3], BLACK, "#3c3e41", rot=[0, 180, 0]),
        box([3.02, 0.3, 14.6], [0, -0.25, 0.4], "#8a2a22"),
        box([2.7, 0.06, 12.8], [0, 0.76, 0], "#7a3b2e"),
        box([0.2, 0.2, 9.0], [0, 0.95, 1.5], "#b8b4aa"),
        box([0.12, 0.12, 9.0], [0.5, 0.9, 1.5], "#b8b4aa"),
        box([0.12, 0.12, 9.0], [-0.5, 0.9, 1.5], "#b8b4aa"),
        box([2.6, 1.9, 2.4], [0, 1.7, -5.0], WHITE, "#ffffff"),
        box([2.8, 0.25, 0.7], [0, 2.6, -4.2], "#8fc6e8"),
        cyl(0.42, 1.0, [0, 3.0, -5.6], "#c0392b", BLACK, segments=10)]),
    "harb_tug": M("A harbour tug heading +z: a black hull with a red boot top, a white "
                  "wheelhouse and a tall funnel.", [
        box([1.1, 0.5, 2.4], [0, 0.15, 0], BLACK, "#3c3e41"),
        wedge([1.1, 0.5, 0.7], [0, 0.15, 1.55], BLACK, "#3c3e41", rot=[0, 180, 0]),
        box([1.12, 0.14, 2.4], [0, -0.04, 0], "#a33a2a"),
        box([0.8, 0.6, 0.9], [0, 0.7, 0.3], WHITE, "#ffffff"),
        box([0.84, 0.14, 0.3], [0, 0.85, 0.72], "#8fc6e8"),
        cyl(0.2, 0.7, [0, 1.0, -0.4], "#e0a020", BLACK, segments=8),
        cyl(0.2, 0.2, [0, -0.05, 1.25], BLACK, rot=[0, 0, 90], segments=8)]),
    "harb_beacon": M("A harbour beacon on a breakwater head: a green iron tower on a round "
                     "stone base, the lamp house on top.", [
        cyl(1.2, 0.9, [0, 0.2, 0], DARK_CONCRETE, CONCRETE, segments=12),
        cyl(0.35, 2.2, [0, 1.75, 0], "#2f7a48", radius_top=0.28, segments=8),
        cyl(0.45, 0.08, [0, 2.9, 0], "#333333", segments=8),
        cyl(0.28, 0.4, [0, 3.1, 0], "#f4f0c8", segments=8),
        cone(0.34, 0.3, [0, 3.45, 0], "#2f7a48", segments=8)]),
    "harb_beacon_light": M("The beacon's turning light: a short beam each way.", [
        box([0.14, 0.14, 1.6], [0, 0, 0], "#fff2a8"),
        box([0.36, 0.22, 0.36], [0, 0, 0], "#fffbe0")]),
    "harb_breakwater": M("A 5-unit stretch of breakwater along x: tumbled concrete blocks "
                         "round a stone crown wall.", [
        box([5.2, 1.1, 2.4], [0, 0.15, 0], DARK_CONCRETE, CONCRETE),
        box([5.2, 0.5, 0.5], [0, 0.9, -0.7], "#9a968c"),
        box([1.1, 0.8, 1.0], [-1.7, -0.05, 1.5], "#9a968a", rot=[12, 30, 8]),
        box([1.0, 0.7, 1.0], [0.6, -0.1, 1.55], "#b0aca0", rot=[-10, 55, 0]),
        box([1.1, 0.8, 1.0], [1.9, -0.05, -1.5], "#9a968a", rot=[8, -25, -10]),
        box([0.9, 0.6, 0.9], [-0.8, -0.1, -1.55], "#b0aca0", rot=[0, 40, 12])]),
    "harb_boom": M("A 2-unit stretch of the harbour boom along x: floats with the net's "
                   "top rope between them.", [
        cyl(0.28, 0.5, [0, 0.05, 0], "#b8a038", "#d0b848", rot=[0, 0, 90], segments=8),
        box([2.0, 0.05, 0.05], [0, 0.18, 0], "#3a3a3a"),
        box([2.0, 0.4, 0.02], [0, -0.1, 0], "#4a4a4a")]),
    "harb_casemate": M("A concrete casemate on the quay: a squat bunker with a gun slit and "
                       "camouflage paint.", [
        box([2.8, 1.1, 2.4], [0, 0.55, 0], "#8c8a6e", "#9c9a7e"),
        box([2.9, 0.2, 2.5], [0, 1.2, 0], "#7a7860"),
        box([1.6, 0.22, 0.06], [0, 0.75, 1.22], "#1c1c1c"),
        box([1.0, 0.3, 0.9], [-0.6, 0.4, 0.1], "#6a6a50", rot=[0, 20, 0])]),
    "harb_citadel": M("The harbour citadel: a massive concrete keep with gun slits, a flak "
                      "platform on top, flags and a command tower.", [
        box([7.0, 2.4, 5.0], [0, 1.2, 0], "#8e8b80", "#a09d92"),
        box([7.2, 0.3, 5.2], [0, 2.5, 0], "#77746a"),
        box([3.6, 1.6, 3.0], [-0.8, 3.4, 0], "#9a978c", "#aeaba0"),
        cyl(0.8, 2.6, [2.4, 3.6, 0.8], "#9a978c", "#aeaba0", segments=10),
        cyl(0.95, 0.2, [2.4, 5.0, 0.8], "#6e6b62", segments=10)] +
        [box([0.9, 0.2, 0.06], [-2.8 + 1.4 * k, 1.6, 2.52], "#1c1c1c") for k in range(5)] +
        [cyl(0.04, 2.0, [-2.2, 5.2, -0.5], "#333333", segments=4),
         box([0.9, 0.5, 0.04], [-1.75, 5.9, -0.5], "#c0392b"),
         box([0.3, 0.5, 0.04], [-1.75, 5.9, -0.48], "#f2f2f2")]),
    "harb_lamp": M("A quay lamp post: a steel mast with its head; the bulb glows on its own.", [
        cyl(0.06, 2.4, [0, 1.2, 0], "#4a4e52", segments=6),
        box([0.5, 0.12, 0.2], [0.2, 2.42, 0], "#4a4e52")]),
    "harb_bulb": M("The quay lamp's glowing bulb.", [
        sphere(0.16, [0.38, 2.32, 0], "#ffe6a0", segments=6, rings=4)]),
    "harb_rails": M("A 5-unit stretch of dock railway along z with a goods wagon's buffer.", [
        box([1.2, 0.04, 5.2], [0, 0.02, 0], "#6a655c"),
        box([0.06, 0.05, 5.2], [-0.3, 0.06, 0], "#3a3a3a"),
        box([0.06, 0.05, 5.2], [0.3, 0.06, 0], "#3a3a3a")]),
    "harb_wagon": M("A dock goods wagon heading +z.", [
        box([1.2, 0.9, 3.2], [0, 0.75, 0], "#6a3a2a", "#7a4a3a"),
        box([1.0, 0.25, 3.0], [0, 0.2, 0], "#2a2a2a")]),
}
