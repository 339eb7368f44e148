"""The enemy fleet and its naval base (level 15): an aircraft carrier and a battleship at sea,
their turrets and radar turning, then the base: a sea wall with casemates, flak towers,
submarine pens with boats at their mouths, a dry dock holding a cruiser, fuel tanks, a
seaplane hangar and the admiralty's command bunker. The harbour set's beacons, quays and
lamps serve too."""
from sets.shapes import M, box, cone, cyl, sphere, wedge

GREY, LIGHT, DARK = "#646d76", "#78828c", "#40464d"
DECK, CONCRETE, SLAB = "#5a5650", "#9a978c", "#7f7c73"
CAMO = "#7c7a62"


def ship_hull(length, beam, height, color=GREY, top=LIGHT, boot="#7a2a22"):
    """A warship's hull along z with a raked bow, a grey deck and a red boot top."""
    return [
        box([beam, height, length], [0, height / 2 - 0.5, 0], color, top),
        wedge([beam, height, 2.0], [0, height / 2 - 0.5, length / 2 + 1.0], color, top,
              rot=[0, 180, 0]),
        box([beam + 0.02, 0.3, length + 1.4], [0, -0.35, 0.5], boot),
        box([beam - 0.3, 0.05, length - 0.3], [0, height - 0.47, 0], DECK),
    ]


MODELS = {
    "fleet_carrier": M("An aircraft carrier along z, 20 long: the flight deck with its "
                       "markings, the island and parked aircraft.", ship_hull(18, 3.2, 1.6) + [
        box([4.4, 0.2, 21.0], [0.4, 1.2, 0.6], "#4e4c48", "#55534e"),
        box([0.12, 0.22, 18.0], [0.4, 1.22, 0.6], "#e8e4d6"),
        box([1.2, 2.0, 3.2], [2.1, 2.2, -2.0], GREY, LIGHT),
        box([1.3, 0.4, 1.0], [2.1, 3.4, -1.4], "#8fc6e8"),
        cyl(0.08, 1.6, [2.1, 4.0, -2.4], DARK, segments=5),
        cyl(0.5, 0.9, [2.1, 3.6, -3.0], "#3a3a3c", segments=8)] +
        [box([1.3, 0.12, 0.4], [-0.6 + 0.0 * k, 1.4, 6.0 - 2.2 * k], "#7a8470") for k in range(4)] +
        [box([0.3, 0.12, 1.2], [-0.6, 1.42, 6.0 - 2.2 * k], "#6a7460") for k in range(4)]),
    "fleet_battleship": M("A battleship along z, 16 long: the tall superstructure, the funnel "
                          "and the mountings of its two main turrets.", ship_hull(15, 2.8, 1.5) + [
        cyl(0.7, 0.3, [0, 1.15, 4.2], DARK, segments=10),
        cyl(0.7, 0.3, [0, 1.15, -4.6], DARK, segments=10),
        box([1.8, 1.2, 3.2], [0, 1.6, 0.4], GREY, LIGHT),
        box([1.2, 1.2, 1.6], [0, 2.8, 1.0], GREY, LIGHT),
        box([1.3, 0.3, 0.4], [0, 3.1, 1.85], "#8fc6e8"),
        cyl(0.45, 1.4, [0, 2.7, -1.2], "#555c62", "#2a2a2a", segments=10),
        cyl(0.07, 2.4, [0, 4.2, 0.9], DARK, segments=5)]),
    "fleet_turret": M("A battleship's main turret: a heavy house with three long barrels; "
                      "pivot at its base, barrels along +z.", [
        box([1.3, 0.55, 1.6], [0, 0.28, -0.1], GREY, LIGHT),
        wedge([1.3, 0.3, 0.4], [0, 0.4, 0.8], GREY, LIGHT, rot=[0, 180, 0])] +
        [cyl(0.07, 1.9, [x, 0.3, 1.55], DARK, rot=[90, 0, 0], segments=6)
         for x in (-0.35, 0, 0.35)]),
    "fleet_radar_base": M("A ship's radar mast on a deckhouse.", [
        box([1.0, 0.8, 1.0], [0, 0.4, 0], GREY, LIGHT),
        cyl(0.08, 1.6, [0, 1.6, 0], DARK, segments=5)]),
    "fleet_radar_dish": M("A ship's turning radar: a lattice bar.", [
        box([1.6, 0.3, 0.1], [0, 0, 0], "#3a3f44"),
        box([0.2, 0.2, 0.3], [0, -0.15, 0], "#3a3f44")]),
    "fleet_uboat": M("A surfaced submarine along z: a long low hull and its conning tower.", [
        cyl(0.5, 7.0, [0, -0.1, 0], "#3e4448", rot=[90, 0, 0], segments=10, shading="smooth"),
        cone(0.5, 1.2, [0, -0.1, 4.1], "#3e4448", rot=[90, 0, 0], segments=10),
        box([0.6, 0.05, 6.0], [0, 0.41, 0], "#5a5650"),
        box([0.55, 0.8, 1.4], [0, 0.8, 0.4], "#4a5054", "#5a6064"),
        cyl(0.04, 0.8, [0, 1.5, 0.2], DARK, segments=4)]),
    "fleet_seawall": M("A 5-unit stretch of the naval base's sea wall along x: a concrete "
                       "rampart with gun ports, blocks tumbled at its foot.", [
        box([5.2, 1.6, 2.6], [0, 0.3, 0], SLAB, CONCRETE),
        box([5.2, 0.6, 0.5], [0, 1.3, -0.9], "#8c897f")] +
        [box([0.6, 0.25, 0.06], [-1.6 + 1.6 * k, 0.75, -1.32], "#1c1c1c") for k in range(3)] +
        [box([1.0, 0.7, 0.9], [-1.5, -0.3, -1.6], "#8a877d", rot=[10, 25, 5]),
         box([1.0, 0.7, 0.9], [1.4, -0.3, -1.6], "#9a978c", rot=[-8, -30, 0])]),
    "fleet_flak_tower": M("A flak tower: a square concrete keep with four gun platforms at its "
                          "corners.", [
        box([3.0, 3.6, 3.0], [0, 1.8, 0], CONCRETE, "#aeaba0")] +
        [cyl(0.6, 0.5, [x, 3.85, z], SLAB, "#8c897f", segments=8)
         for x in (-1.1, 1.1) for z in (-1.1, 1.1)] +
        [box([0.6, 0.2, 0.06], [0, 2.6, -1.52], "#1c1c1c"),
         box([0.6, 0.2, 0.06], [0, 1.4, -1.52], "#1c1c1c")]),
    "fleet_sub_pen": M("A submarine pen: a long concrete bunker over the water with three "
                       "arched bays opening to -z.", [
        box([9.0, 2.6, 6.0], [0, 1.0, 0], SLAB, CONCRETE),
        box([9.2, 0.5, 6.2], [0, 2.5, 0], "#6e6b62")] +
        [box([2.0, 1.6, 0.06], [-3.0 + 3.0 * k, 0.3, -3.02], "#151719") for k in range(3)] +
        [cyl(1.0, 0.06, [-3.0 + 3.0 * k, 1.1, -3.02], "#151719", rot=[90, 0, 0], segments=10)
         for k in range(3)]),
    "fleet_dry_dock": M("A dry dock: a stepped concrete basin holding a cruiser on its blocks, "
                        "gates at +x.", [
        box([4.0, 0.3, 14.0], [0, -0.15, 0], "#5e5b54"),
        box([0.6, 0.5, 14.0], [-2.2, 0.05, 0], CONCRETE), box([0.6, 0.5, 14.0], [2.2, 0.05, 0], CONCRETE),
        box([5.0, 0.5, 0.6], [0, 0.05, 7.2], CONCRETE), box([5.0, 0.5, 0.6], [0, 0.05, -7.2], CONCRETE),
        box([2.2, 1.2, 10.5], [0, 0.6, 0], GREY, LIGHT),
        wedge([2.2, 1.2, 1.5], [0, 0.6, 6.0], GREY, LIGHT, rot=[0, 180, 0]),
        box([1.5, 1.0, 2.4], [0, 1.7, 0.8], GREY, LIGHT),
        cyl(0.3, 1.0, [0, 2.4, -0.8], "#555c62", segments=8),
        cyl(0.5, 0.3, [0, 1.3, 3.5], DARK, segments=8), cyl(0.5, 0.3, [0, 1.3, -3.5], DARK, segments=8)]),
    "fleet_hangar": M("A seaplane hangar with a curved roof and a slipway into the water at -z.", [
        box([4.4, 1.6, 5.0], [0, 0.8, 0], "#7f8a7a", "#8f9a8a"),
        cyl(2.2, 5.0, [0, 1.6, 0], "#6f7a6a", rot=[90, 0, 0], segments=12, scale=[1, 1, 0.45]),
        box([3.0, 1.4, 0.06], [0, 0.7, -2.52], "#2a2c2e"),
        box([3.0, 0.1, 3.0], [0, -0.1, -4.0], CONCRETE, rot=[-8, 0, 0])]),
    "fleet_fuel": M("Two squat fuel tanks in camouflage paint behind a bund wall.", [
        cyl(1.1, 1.3, [-1.2, 0.65, 0], CAMO, "#8c8a72", segments=12),
        cyl(1.1, 1.3, [1.2, 0.65, 0], "#6e7058", "#7e8068", segments=12),
        box([5.0, 0.4, 0.2], [0, 0.2, -1.4], SLAB), box([5.0, 0.4, 0.2], [0, 0.2, 1.4], SLAB)]),
    "fleet_command": M("The admiralty's command bunker: a stepped concrete block with a "
                       "rangefinder on top and the fleet's flag.", [
        box([6.0, 1.8, 4.0], [0, 0.9, 0], SLAB, CONCRETE),
        box([4.0, 1.2, 3.0], [0, 2.4, 0.2], CONCRETE, "#aeaba0"),
        box([2.4, 0.4, 0.6], [0, 3.2, 0.2], DARK),
        box([3.0, 0.2, 0.06], [0, 1.1, -2.02], "#1c1c1c"),
        cyl(0.04, 2.2, [2.4, 4.0, 0.8], "#333333", segments=4),
        box([1.0, 0.6, 0.04], [2.9, 4.7, 0.8], "#b02a2a"),
        sphere(0.18, [2.9, 4.7, 0.78], "#f2f2f2", segments=6, rings=3)]),
    "fleet_net_float": M("A float of the anti-torpedo net: a yellow drum on the water.", [
        cyl(0.3, 0.6, [0, 0.05, 0], "#c8a030", "#e0b840", rot=[0, 0, 90], segments=8)]),
    "fleet_wreck": M("A half-sunk wreck: a tilted bow out of the water and floating debris.", [
        box([1.6, 1.2, 4.0], [0, 0.1, 0], "#4a3f36", "#5a4f46", rot=[-18, 15, 8]),
        box([0.3, 1.4, 0.3], [0.2, 1.0, -0.6], "#3a3a3a", rot=[-18, 15, 8]),
        box([0.8, 0.06, 0.5], [1.8, 0.02, 1.2], "#6a5a48", rot=[0, 30, 0])]),
}

MODELS["fleet_turret_ring"] = M("The barbette under a battleship's turret: a low armoured ring.", [
    cyl(0.72, 0.12, [0, 0.06, 0], DARK, segments=10)])
