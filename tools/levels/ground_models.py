"""The models of the ground range's tanks and the sea range's gun boats, from primitives.

Every model points along +z with its origin on the ground (or the waterline) under the hull's
centre; a turret's origin is its pivot. Colours per vehicle come from its palette, so the two
vehicles of a range read as a pair with their own livery.
"""


def part(shape, pos=(0, 0, 0), color="#777777", **kw):
    p = {"shape": shape, "position": [round(v, 3) for v in pos], "color": color}
    for k, v in kw.items():
        p[k] = [round(x, 3) for x in v] if isinstance(v, (list, tuple)) else v
    return p


def barrel(x, y, z, length, radius, color, muzzle_brake=True):
    """A gun barrel along +z from (x, y, z)."""
    parts = [part("cylinder", (x, y, z + length / 2), color, radius=radius, height=length,
                  segments=8, shading="smooth", rotation=[90, 0, 0])]
    if muzzle_brake:
        parts.append(part("cylinder", (x, y, z + length), "#2a2c2e", radius=radius * 1.45,
                          height=min(0.14, length * 0.18), segments=8, shading="smooth",
                          rotation=[90, 0, 0]))
    return parts


def wheel(radius, width, color="#2b2b2b", hub="#6b6b5a"):
    """A road wheel whose axle runs along x, centred on its origin."""
    return {"comment": "A wheel, axle along x.", "parts": [
        part("cylinder", (0, 0, 0), color, radius=radius, height=width, segments=12,
             shading="smooth", rotation=[0, 0, 90]),
        part("cylinder", (0, 0, 0), hub, radius=radius * 0.5, height=width * 1.08, segments=8,
             rotation=[0, 0, 90])]}


def light_tank_hull(c):
    """Vehicle 3: a fast six-wheeled tank destroyer; the front wheels steer (own objects)."""
    return {"comment": "The light tank's hull, wheels at the middle and rear; the front pair steers.",
            "parts": [
                part("box", (0, 0.42, 0), c["hull"], size=[1.25, 0.36, 2.3], topColor=c["top"]),
                part("wedge", (0, 0.42, 1.32), c["hull"], size=[1.25, 0.36, 0.36],
                     rotation=[0, 0, 0], topColor=c["top"]),
                part("box", (0, 0.66, -0.35), c["top"], size=[1.1, 0.14, 1.3]),
                part("box", (0.7, 0.47, 0.1), c["dark"], size=[0.16, 0.06, 2.5], mirrorX=True),
                part("box", (0.3, 0.62, 1.05), c["dark"], size=[0.18, 0.1, 0.3], mirrorX=True),
                part("box", (0, 0.45, -1.18), c["dark"], size=[0.9, 0.2, 0.06]),
                part("box", (0.38, 0.5, -1.2), "#d84a2e", size=[0.12, 0.08, 0.04], mirrorX=True),
                part("box", (0.3, 0.6, 1.27), "#f2e6a0", size=[0.12, 0.08, 0.04], mirrorX=True),
                part("model", (0.63, 0.3, -0.1), model=c["wheel"], mirrorX=True),
                part("model", (0.63, 0.3, -0.85), model=c["wheel"], mirrorX=True),
                part("box", (-0.3, 0.68, 0.35), c["mark"], size=[0.3, 0.01, 0.3]),
            ]}


def light_tank_turret(c):
    return {"comment": "The light tank's turret: a long gun with a coaxial machine gun; pivot at its base.",
            "parts": [
                part("cylinder", (0, 0.13, 0), c["hull"], radius=0.46, radiusTop=0.38, height=0.26,
                     segments=10, topColor=c["top"]),
                part("box", (0, 0.2, 0.16), c["top"], size=[0.5, 0.2, 0.5]),
                part("box", (0, 0.32, -0.2), c["dark"], size=[0.26, 0.06, 0.22]),
                part("cylinder", (0.22, 0.31, -0.14), c["dark"], radius=0.09, height=0.08,
                     segments=8),
            ] + barrel(0, 0.18, 0.35, 0.95, 0.06, "#3d4036")
              + barrel(0.17, 0.2, 0.35, 0.35, 0.025, "#24272b", muzzle_brake=False)}


def heavy_tank_hull(c):
    """Vehicle 4: a heavy tracked tank; the tracks run in the hull model."""
    parts = [
        part("box", (0, 0.5, 0), c["hull"], size=[1.35, 0.42, 2.7], topColor=c["top"]),
        part("wedge", (0, 0.52, 1.55), c["hull"], size=[1.35, 0.38, 0.45], topColor=c["top"]),
        part("box", (0, 0.76, -0.4), c["top"], size=[1.25, 0.12, 1.5]),
        part("box", (0.8, 0.3, 0.05), "#2b2a26", size=[0.36, 0.46, 3.0], mirrorX=True),
        part("box", (0.8, 0.55, 0.05), c["dark"], size=[0.42, 0.05, 3.05], mirrorX=True),
        part("box", (0, 0.5, -1.38), c["dark"], size=[1.1, 0.28, 0.08]),
        part("box", (0.45, 0.56, -1.42), "#d84a2e", size=[0.12, 0.08, 0.04], mirrorX=True),
        part("cylinder", (0.55, 0.82, -1.05), "#3a3a36", radius=0.1, height=0.36, segments=8,
             rotation=[0, 0, 90], mirrorX=True),
        part("box", (0.5, 0.78, 0.9), c["mark"], size=[0.3, 0.01, 0.3]),
    ]
    for z in (-1.15, -0.6, -0.05, 0.5, 1.05):
        parts.append(part("cylinder", (0.8, 0.24, z), "#55564c", radius=0.2, height=0.4,
                          segments=10, shading="smooth", rotation=[0, 0, 90], mirrorX=True))
    for z in (-1.45, 1.4):
        parts.append(part("cylinder", (0.8, 0.36, z), "#3b3c35", radius=0.16, height=0.42,
                          segments=10, shading="smooth", rotation=[0, 0, 90], mirrorX=True))
    return {"comment": "The heavy tank's hull with its tracks and road wheels.", "parts": parts}


def heavy_tank_turret(c):
    return {"comment": "The heavy tank's turret: a heavy gun and twin machine guns; pivot at its base.",
            "parts": [
                part("box", (0, 0.2, -0.05), c["hull"], size=[0.95, 0.36, 1.05], topColor=c["top"]),
                part("wedge", (0, 0.2, 0.6), c["hull"], size=[0.95, 0.36, 0.26], topColor=c["top"]),
                part("box", (0, 0.2, -0.7), c["dark"], size=[0.8, 0.28, 0.3]),
                part("cylinder", (-0.25, 0.43, -0.15), c["dark"], radius=0.14, height=0.1,
                     segments=8),
                part("box", (0.28, 0.42, 0.05), "#2b2d2f", size=[0.12, 0.08, 0.3]),
            ] + barrel(0, 0.2, 0.65, 1.35, 0.085, "#3b3e36")
              + barrel(0.32, 0.2, 0.55, 0.4, 0.028, "#24272b", muzzle_brake=False)
              + barrel(-0.32, 0.2, 0.55, 0.4, 0.028, "#24272b", muzzle_brake=False)}


def heavy_tank_mg(c):
    return {"comment": "The heavy tank's small bow turret with a machine gun; pivot at its base.",
            "parts": [
                part("cylinder", (0, 0.08, 0), c["dark"], radius=0.17, radiusTop=0.13, height=0.16,
                     segments=8),
            ] + barrel(0, 0.1, 0.1, 0.4, 0.025, "#24272b", muzzle_brake=False)}


def boat_hull(c, length, beam, decks):
    """A gun boat's hull at the waterline (y 0): a pointed bow, a transom stern, a deck, and
    the superstructure boxes given in `decks` as (z, length, width, height)."""
    body = length - 1.0
    front = -0.3 + body / 2
    # The bow: a three-sided prism with one edge pointing ahead, its back face on the hull's.
    r = beam / 3 ** 0.5
    bow = front + r / 2
    parts = [
        part("box", (0, 0.05, -0.3), c["hull"], size=[beam, 0.5, body], topColor=c["top"]),
        part("cylinder", (0, 0.05, bow), c["hull"], radius=r, height=0.5, segments=3,
             rotation=[0, -90, 0], topColor=c["top"]),
        part("cylinder", (0, 0.31, bow - 0.02), c["deck"], radius=r * 0.92, height=0.03,
             segments=3, rotation=[0, -90, 0]),
        part("box", (0, 0.31, -0.3), c["deck"], size=[beam * 0.94, 0.03, body - 0.05]),
        part("box", (0, -0.12, -0.3), c["stripe"], size=[beam * 1.01, 0.08, body]),
        part("box", (beam / 2, 0.38, -0.3), c["dark"], size=[0.04, 0.1, body - 0.2],
             mirrorX=True),
    ]
    for z, l, w, h in decks:
        parts.append(part("box", (0, 0.32 + h / 2, z), c["super"], size=[w, h, l],
                          topColor=c["top"]))
        parts.append(part("box", (0, 0.32 + h * 0.8, z + l / 2 - 0.02), "#2e4256",
                          size=[w * 0.85, h * 0.2, 0.04]))
    return parts


def gunboat_1_hull(c):
    parts = boat_hull(c, 3.6, 1.1, [(-0.1, 0.9, 0.7, 0.42)])
    parts += [
        part("cylinder", (0, 1.05, -0.25), c["dark"], radius=0.04, height=0.7, segments=6),
        part("box", (0, 1.25, -0.25), c["dark"], size=[0.5, 0.04, 0.04]),
        part("cylinder", (0, 0.95, -0.45), c["stripe"], radius=0.11, radiusTop=0.09,
             height=0.3, segments=8),
    ]
    return {"comment": "Vehicle 5: a fast gun boat with a bow and a stern turret.", "parts": parts}


def gunboat_2_hull(c):
    parts = boat_hull(c, 4.8, 1.35, [(0.0, 1.1, 0.9, 0.5), (-0.35, 0.6, 0.7, 0.85)])
    parts += [
        part("cylinder", (0, 1.5, -0.3), c["dark"], radius=0.05, height=0.9, segments=6),
        part("box", (0, 1.8, -0.3), c["dark"], size=[0.7, 0.04, 0.04]),
        part("cylinder", (0, 1.05, -0.85), c["stripe"], radius=0.14, radiusTop=0.12,
             height=0.45, segments=8),
        part("box", (0.55, 0.45, -1.25), c["dark"], size=[0.08, 0.22, 0.5], mirrorX=True),
    ]
    return {"comment": "Vehicle 6: a gun boat with four turrets, two forward, one amidships, one aft.",
            "parts": parts}


def boat_turret(c, size, twin):
    """A deck turret, `twin` barrels; pivot at its base."""
    parts = [
        part("cylinder", (0, 0.09, 0), c["super"], radius=0.24 * size, radiusTop=0.2 * size,
             height=0.18, segments=10, topColor=c["top"]),
        part("box", (0, 0.16, 0.02), c["super"], size=[0.36 * size, 0.16, 0.34 * size]),
    ]
    if twin:
        for x in (-0.08 * size, 0.08 * size):
            parts += barrel(x, 0.17, 0.15 * size, 0.5 * size, 0.03 * size, "#33383c")
    else:
        parts += barrel(0, 0.17, 0.15 * size, 0.6 * size, 0.04 * size, "#33383c")
    return {"comment": "A gun boat's deck turret.", "parts": parts}


PALETTES = {
    "tank_1": {"hull": "#6a7440", "top": "#7f8a4e", "dark": "#474e2c", "mark": "#e8e2c8",
               "wheel": "tank_1_wheel"},
    "tank_2": {"hull": "#5a5f48", "top": "#6f745a", "dark": "#3d4131", "mark": "#c9412f"},
    "gunboat_1": {"hull": "#5f6d78", "top": "#7d8b96", "deck": "#8a7d66", "super": "#9aa6ae",
                  "stripe": "#b8342c", "dark": "#3b454d"},
    "gunboat_2": {"hull": "#4d5a66", "top": "#6c7884", "deck": "#7f735e", "super": "#8995a0",
                  "stripe": "#d8a02a", "dark": "#323b43"},
}


def models():
    """Every model of the four vehicles, by name."""
    t1, t2 = PALETTES["tank_1"], PALETTES["tank_2"]
    b1, b2 = PALETTES["gunboat_1"], PALETTES["gunboat_2"]
    return {
        "tank_1_wheel": wheel(0.3, 0.24),
        "tank_1_hull": light_tank_hull(t1),
        "tank_1_turret": light_tank_turret(t1),
        "tank_2_hull": heavy_tank_hull(t2),
        "tank_2_turret": heavy_tank_turret(t2),
        "tank_2_mg": heavy_tank_mg(t2),
        "gunboat_1_hull": gunboat_1_hull(b1),
        "gunboat_1_turret": boat_turret(b1, 1.0, twin=False),
        "gunboat_2_hull": gunboat_2_hull(b2),
        "gunboat_2_turret": boat_turret(b2, 1.15, twin=True),
        "gunboat_2_turret_small": boat_turret(b2, 0.85, twin=False),
    }
