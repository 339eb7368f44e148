#!/usr/bin/env python3
"""Writes the menu scene's pictures into assets/pictures/ as SVG (rasterised at build time).

The menus need many pictures that share a look: square glyph buttons with a normal and a
pressed face, the level buttons in four looks, a card per vehicle in its normal, selected and
(for the second vehicles) not-yet-owned look, three sets of five upgrade tiles in a not-bought
and a bought look, the price tags, the option buttons of the settings and the help pages'
drawings. They are composed here from a few shapes so that a change of style is one edit; run
the script again after editing (`python3 tools/menu_pictures.py`); the output is the same every
run.

The faces follow the interface's other buttons: a rounded face over a darker shadow, a white
sheen on its upper part; the pressed twin sinks the face onto its shadow and dims it.
"""
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "pictures")

# Face colours: gradient top, gradient bottom, shadow.
ORANGE = ("#ffd25a", "#f08c1e", "#a14c08")
GREEN = ("#8ee85a", "#3fa52a", "#226014")
RED = ("#ff8a6e", "#e0402e", "#8a1a10")
BLUE = ("#7fc6ff", "#2f7fd8", "#15437e")
SLATE = ("#8b9ab4", "#56647e", "#2a3346")
NAVY = ("#2e4a78", "#1b2c4c", "#0b1426")
GOLD = ("#fff27a", "#ffb400", "#b86e00")


def svg(w, h, body, slice_=None, view=None):
    extra = f' data-nine-slice="{slice_}"' if slice_ else ""
    vb = view or f"0 0 {w} {h}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}"{extra}>\n'
            + body + "</svg>\n")


def gradient(gid, top, bottom):
    return (f'  <defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient></defs>\n')


def face(w, h, colours, pressed, radius, sheen=True):
    """A rounded face over its shadow; pressed, the face sinks onto the shadow and dims."""
    top, bottom, shadow = colours
    down = 4 if pressed else 0
    s = gradient("g", top, bottom)
    s += f'  <rect x="3" y="8" width="{w - 6}" height="{h - 11}" rx="{radius}" fill="{shadow}"/>\n'
    s += f'  <rect x="3" y="{3 + down}" width="{w - 6}" height="{h - 12}" rx="{radius}" fill="url(#g)"/>\n'
    if pressed:
        s += (f'  <rect x="3" y="{3 + down}" width="{w - 6}" height="{h - 12}" rx="{radius}" '
              f'fill="#000000" opacity="0.16"/>\n')
    if sheen:
        s += (f'  <rect x="{radius * 0.45 + 3:.0f}" y="{8 + down}" width="{w - radius * 0.9 - 6:.0f}" '
              f'height="{h * 0.23:.0f}" rx="{h * 0.115:.0f}" fill="#ffffff" '
              f'opacity="{0.2 if pressed else 0.3}"/>\n')
    return s


def glyph(body, shadow, dx, dy, pressed):
    """A white glyph with its shadow beneath, moved down with a pressed face."""
    down = 4 if pressed else 0
    return (f'  <g transform="translate({dx} {dy + 3 + down})" opacity="0.5" fill="{shadow}" '
            f'stroke="{shadow}">{body}</g>\n'
            f'  <g transform="translate({dx} {dy + down})" fill="#ffffff" stroke="#ffffff">{body}</g>\n')


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def twin(name, make):
    """Writes NAME and NAME_pressed from make(pressed)."""
    write(name, make(False))
    write(name + "_pressed", make(True))


# ---------------------------------------------------------------- glyphs (64 x 64 boxes)

def gear_path():
    """A cog of eight teeth with a hole (even-odd), centred in the 64 x 64 box."""
    pts = []
    for i in range(8):
        base = i * 45
        for da, r in ((-22.5, 20), (-12, 21), (-8, 29), (8, 29), (12, 21)):
            a = math.radians(base + da)
            pts.append((32 + r * math.cos(a), 32 + r * math.sin(a)))
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"
    d += " M42 32 A10 10 0 1 0 22 32 A10 10 0 1 0 42 32 Z"
    return f'<path d="{d}" fill-rule="evenodd" stroke="none"/>'


GEAR = gear_path()
HELP = ('<path d="M20 22 C20 10 44 8 44 22 C44 32 32 32 32 42" fill="none" stroke-width="8" '
        'stroke-linecap="round"/><circle cx="32" cy="54" r="5" stroke="none"/>')
POWER = ('<path d="M21 18 A20 20 0 1 0 43 18" fill="none" stroke-width="7" stroke-linecap="round"/>'
         '<path d="M32 8 V32" fill="none" stroke-width="7" stroke-linecap="round"/>')
BACK = ('<path d="M36 12 L16 32 L36 52" fill="none" stroke-width="8" stroke-linecap="round" '
        'stroke-linejoin="round"/><path d="M18 32 H50" fill="none" stroke-width="8" stroke-linecap="round"/>')
CHECK = ('<path d="M14 33 L27 46 L50 20" fill="none" stroke-width="9" stroke-linecap="round" '
         'stroke-linejoin="round"/>')
WRENCH_UP = ('<path d="M14 34 L32 16 L50 34" fill="none" stroke-width="8" stroke-linecap="round" '
             'stroke-linejoin="round"/><path d="M14 52 L32 34 L50 52" fill="none" stroke-width="8" '
             'stroke-linecap="round" stroke-linejoin="round"/>')
CART_STAR = ('<path d="M32 6 L39.5 22 L57 23.5 L43.5 35 L47.5 52 L32 43 L16.5 52 L20.5 35 L7 23.5 '
             'L24.5 22 Z" stroke="none"/>')
GLOBE = ('<circle cx="32" cy="32" r="22" fill="none" stroke-width="5"/>'
         '<ellipse cx="32" cy="32" rx="9" ry="22" fill="none" stroke-width="4"/>'
         '<path d="M12 25 H52 M12 39 H52" fill="none" stroke-width="4"/>')


def square_button(name, colours, body, box=64):
    def make(pressed):
        s = face(96, 96, colours, pressed, 26)
        off = (96 - box) / 2
        s += glyph(body, colours[2], off, off - 3, pressed)
        return svg(96, 96, s)
    twin(name, make)


def wide_glyph_button(name, colours, body):
    """A wide button with its glyph at the left third; a text may sit on the rest."""
    def make(pressed):
        s = face(176, 72, colours, pressed, 24)
        s += glyph(f'<g transform="scale(0.72)">{body}</g>', colours[2], 16, 9, pressed)
        return svg(176, 72, s, slice_=None)
    twin(name, make)


def centred_glyph_button(name, colours, body):
    def make(pressed):
        s = face(176, 72, colours, pressed, 24)
        s += glyph(f'<g transform="scale(0.8)">{body}</g>', colours[2], 62, 7, pressed)
        return svg(176, 72, s)
    twin(name, make)


# ---------------------------------------------------------------- level buttons

LOCK = ('<path d="M22 30 V22 A10 10 0 0 1 42 22 V30" fill="none" stroke="#c9d3e6" stroke-width="6" '
        'stroke-linecap="round"/><rect x="15" y="29" width="34" height="26" rx="6" fill="#f3b431" '
        'stroke="#99650a" stroke-width="3"/><circle cx="32" cy="40" r="4" fill="#6a4406"/>'
        '<rect x="30" y="41" width="4" height="8" rx="2" fill="#6a4406"/>')


def level_buttons():
    def tile(colours, pressed, lock=False):
        s = face(96, 96, colours, pressed, 24)
        if lock:
            down = 4 if pressed else 0
            s += f'  <g transform="translate(16 {12 + down})" opacity="{0.75 if pressed else 1}">{LOCK}</g>\n'
        return svg(96, 96, s)
    write("level_button", tile(ORANGE, False))
    write("level_button_pressed", tile(GREEN, True))
    write("level_locked", tile(SLATE, False, True))
    write("level_locked_pressed", tile(SLATE, True, True))
    # The burst of a newly chosen level: a soft ring that grows and fades.
    write("click_ring", svg(96, 96,
        '  <defs><radialGradient id="r" cx="0.5" cy="0.5" r="0.5">'
        '<stop offset="0.55" stop-color="#fff6c0" stop-opacity="0"/>'
        '<stop offset="0.8" stop-color="#fff6c0" stop-opacity="0.9"/>'
        '<stop offset="1" stop-color="#ffd25a" stop-opacity="0"/></radialGradient></defs>\n'
        '  <circle cx="48" cy="48" r="46" fill="url(#r)"/>\n'))


# ---------------------------------------------------------------- vehicles (drawn in 200 x 200)

def aircraft(body, wing, tip, canopy, twin_engine=False):
    s = ""
    # wings, tail, fuselage (top-down, nose up)
    s += f'<path d="M18 92 L100 80 L182 92 L182 106 L100 112 L18 106 Z" fill="{wing}" stroke="#1e2a14" stroke-width="3" stroke-linejoin="round"/>'
    s += f'<path d="M18 92 L34 90 L34 107 L18 106 Z M182 92 L166 90 L166 107 L182 106 Z" fill="{tip}"/>'
    s += f'<path d="M66 160 L100 152 L134 160 L134 170 L100 168 L66 170 Z" fill="{wing}" stroke="#1e2a14" stroke-width="3" stroke-linejoin="round"/>'
    if twin_engine:
        for x in (62, 138):
            s += f'<path d="M{x - 9} 60 Q{x} 46 {x + 9} 60 L{x + 7} 150 L{x - 7} 150 Z" fill="{body}" stroke="#1e2a14" stroke-width="3"/>'
            s += f'<ellipse cx="{x}" cy="52" rx="16" ry="4" fill="#1e2a14" opacity="0.5"/>'
        s += f'<path d="M54 150 H146 V158 H54 Z" fill="{wing}" stroke="#1e2a14" stroke-width="3"/>'
        s += f'<path d="M88 66 Q100 48 112 66 L110 128 Q100 136 90 128 Z" fill="{body}" stroke="#1e2a14" stroke-width="3"/>'
        s += f'<ellipse cx="100" cy="82" rx="8" ry="13" fill="{canopy}" stroke="#1e2a14" stroke-width="2"/>'
    else:
        s += f'<path d="M86 50 Q100 30 114 50 L110 170 Q100 178 90 170 Z" fill="{body}" stroke="#1e2a14" stroke-width="3" stroke-linejoin="round"/>'
        s += f'<ellipse cx="100" cy="40" rx="26" ry="5" fill="#1e2a14" opacity="0.45"/>'
        s += f'<circle cx="100" cy="44" r="6" fill="{tip}" stroke="#1e2a14" stroke-width="2"/>'
        s += f'<ellipse cx="100" cy="86" rx="9" ry="15" fill="{canopy}" stroke="#1e2a14" stroke-width="2"/>'
    s += '<ellipse cx="96" cy="80" rx="3" ry="6" fill="#ffffff" opacity="0.7"/>'
    return s


def tank(hull, dark, barrel_len, heavy=False):
    s = ""
    # tracks, hull, turret, barrel (side view, facing right)
    s += f'<rect x="26" y="118" width="148" height="34" rx="17" fill="#2a2f24" stroke="#14170f" stroke-width="3"/>'
    for i in range(7):
        s += f'<circle cx="{44 + i * 19}" cy="135" r="9" fill="#5c6450" stroke="#14170f" stroke-width="2"/>'
    s += f'<path d="M22 118 L38 96 H166 L180 118 Z" fill="{hull}" stroke="#14170f" stroke-width="3" stroke-linejoin="round"/>'
    tw = 78 if heavy else 64
    s += f'<path d="M{100 - tw / 2} 96 L{100 - tw / 2 + 10} 72 H{100 + tw / 2 - 6} L{100 + tw / 2} 96 Z" fill="{hull}" stroke="#14170f" stroke-width="3" stroke-linejoin="round"/>'
    s += f'<rect x="{100 + tw / 2 - 8}" y="{78 if heavy else 80}" width="{barrel_len}" height="{10 if heavy else 8}" rx="3" fill="{dark}" stroke="#14170f" stroke-width="2.5"/>'
    if heavy:
        s += f'<rect x="{100 + tw / 2 - 8 + barrel_len - 12}" y="75" width="16" height="16" rx="3" fill="{dark}" stroke="#14170f" stroke-width="2.5"/>'
    s += f'<rect x="{100 - tw / 2 + 14}" y="66" width="18" height="8" rx="3" fill="{dark}" stroke="#14170f" stroke-width="2"/>'
    s += f'<path d="M40 104 H160" stroke="#ffffff" stroke-width="3" opacity="0.25"/>'
    s += f'<circle cx="100" cy="107" r="7" fill="#ffffff" opacity="0.85"/><circle cx="100" cy="107" r="3.5" fill="{dark}"/>'
    return s


def boat(hull, deck, big=False):
    s = ""
    s += '<path d="M8 150 Q100 166 192 150 L192 162 Q100 178 8 162 Z" fill="#4aa3e0" opacity="0.8"/>'
    s += f'<path d="M14 120 H188 L170 152 H34 Z" fill="{hull}" stroke="#0e1a2a" stroke-width="3" stroke-linejoin="round"/>'
    s += f'<path d="M20 120 H186 L182 128 H26 Z" fill="#ffffff" opacity="0.3"/>'
    if big:
        s += f'<path d="M58 120 V92 H120 L132 120 Z" fill="{deck}" stroke="#0e1a2a" stroke-width="3" stroke-linejoin="round"/>'
        s += f'<path d="M74 92 V70 H106 L112 92 Z" fill="{deck}" stroke="#0e1a2a" stroke-width="3" stroke-linejoin="round"/>'
        s += '<rect x="88" y="48" width="5" height="22" fill="#0e1a2a"/><rect x="80" y="52" width="22" height="4" fill="#0e1a2a"/>'
        s += f'<rect x="138" y="104" width="30" height="14" rx="4" fill="{deck}" stroke="#0e1a2a" stroke-width="2.5"/>'
        s += '<rect x="142" y="96" width="26" height="7" rx="3" fill="#c8342a" stroke="#0e1a2a" stroke-width="2"/>'
        s += f'<rect x="30" y="106" width="22" height="12" rx="4" fill="{deck}" stroke="#0e1a2a" stroke-width="2.5"/>'
        s += '<rect x="14" y="108" width="20" height="5" rx="2" fill="#0e1a2a"/>'
        for x in (80, 94, 108):
            s += f'<rect x="{x}" y="100" width="8" height="6" rx="1" fill="#bfe4ff"/>'
    else:
        s += f'<path d="M70 120 V96 H116 L126 120 Z" fill="{deck}" stroke="#0e1a2a" stroke-width="3" stroke-linejoin="round"/>'
        s += '<rect x="90" y="72" width="5" height="24" fill="#0e1a2a"/>'
        s += f'<rect x="140" y="106" width="24" height="12" rx="4" fill="{deck}" stroke="#0e1a2a" stroke-width="2.5"/>'
        s += '<rect x="160" y="109" width="22" height="5" rx="2" fill="#0e1a2a"/>'
        for x in (82, 96):
            s += f'<rect x="{x}" y="102" width="9" height="7" rx="1" fill="#bfe4ff"/>'
    return s


VEHICLES = {
    1: aircraft("#5d8a3a", "#4f7a30", "#c8342a", "#dff1ff"),
    2: aircraft("#6f8aa8", "#5a7594", "#f2b431", "#dff1ff", twin_engine=True),
    3: tank("#6f8a3e", "#45582a", 52),
    4: tank("#c2a060", "#7e6434", 58, heavy=True),
    5: boat("#8a98a8", "#b7c3cf"),
    6: boat("#3f5a7e", "#8aa2bf", big=True),
}


def card(state, drawing):
    """A vehicle's card: normal, pressed (the chosen vehicle: gold frame, check) or disabled
    (not yet owned: dark, the vehicle a silhouette, a lock)."""
    top, bottom = ("#34558a", "#1b2c4c") if state != "disabled" else ("#2a3346", "#161c28")
    s = ('  <defs><radialGradient id="c" cx="0.5" cy="0.38" r="0.7">'
         f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></radialGradient>'
         '<filter id="dim"><feColorMatrix type="matrix" values="0 0 0 0 0.12  0 0 0 0 0.15  '
         '0 0 0 0 0.22  0 0 0 1 0"/></filter></defs>\n')
    s += '  <rect x="4" y="10" width="192" height="186" rx="30" fill="#0b1426" opacity="0.6"/>\n'
    stroke = "#ffd25a" if state == "pressed" else "#7fb2ff"
    width = 8 if state == "pressed" else 4
    s += f'  <rect x="6" y="6" width="188" height="184" rx="28" fill="url(#c)" stroke="{stroke}" stroke-width="{width}"/>\n'
    s += '  <rect x="18" y="14" width="164" height="36" rx="18" fill="#ffffff" opacity="0.07"/>\n'
    if state == "pressed":
        s += '  <rect x="14" y="14" width="172" height="168" rx="22" fill="none" stroke="#fff6c0" stroke-width="2" opacity="0.7"/>\n'
    filt = ' filter="url(#dim)"' if state == "disabled" else ""
    s += f'  <g transform="translate(12 10) scale(0.88)"{filt}>{drawing}</g>\n'
    if state == "pressed":
        s += ('  <circle cx="166" cy="34" r="20" fill="#3fa52a" stroke="#ffffff" stroke-width="4"/>\n'
              '  <path d="M156 34 L163 41 L176 27" fill="none" stroke="#ffffff" stroke-width="5" '
              'stroke-linecap="round" stroke-linejoin="round"/>\n')
    if state == "disabled":
        s += f'  <g transform="translate(68 60) scale(1.0)">{LOCK}</g>\n'
    return svg(200, 200, s)


def vehicles():
    for n, drawing in VEHICLES.items():
        write(f"vehicle_{n}", card("normal", drawing))
        write(f"vehicle_{n}_pressed", card("pressed", drawing))
        if n % 2 == 0:
            write(f"vehicle_{n}_disabled", card("disabled", drawing))
    # upgrade thumbnails under a vehicle: an empty slot, a lit one
    write("upgrade_pip", svg(32, 32,
        '  <circle cx="16" cy="17" r="12" fill="#0b1426" opacity="0.6"/>\n'
        '  <circle cx="16" cy="16" r="12" fill="#2a3a58" stroke="#7fb2ff" stroke-width="2.5"/>\n'))
    write("upgrade_pip_lit", svg(32, 32,
        gradient("g", GOLD[0], GOLD[1]) +
        '  <circle cx="16" cy="17" r="12" fill="#0b1426" opacity="0.6"/>\n'
        '  <circle cx="16" cy="16" r="12" fill="url(#g)" stroke="#b86e00" stroke-width="2.5"/>\n'
        '  <path d="M16 8 L18.4 13.4 L24 14 L19.8 17.8 L21 23.4 L16 20.4 L11 23.4 L12.2 17.8 L8 14 '
        'L13.6 13.4 Z" fill="#ffffff"/>\n'))


# ---------------------------------------------------------------- upgrade tiles (96 x 96)

def bullet(x, y, s=1.0, colour="#ffffff"):
    return (f'<g transform="translate({x} {y}) scale({s})"><path d="M0 -14 Q5 -14 5 -4 V14 H-5 V-4 '
            f'Q-5 -14 0 -14 Z" fill="{colour}" stroke="none"/><rect x="-5" y="9" width="10" height="3" '
            f'fill="#000000" opacity="0.25"/></g>')


def shell(x, y, s=1.0, colour="#ffffff"):
    return (f'<g transform="translate({x} {y}) scale({s})"><path d="M0 -16 Q7 -12 7 -2 V14 H-7 V-2 '
            f'Q-7 -12 0 -16 Z" fill="{colour}" stroke="none"/><rect x="-7" y="2" width="14" height="4" '
            f'fill="#000000" opacity="0.3"/></g>')


def missile(x, y, colour="#ffffff"):
    return (f'<g transform="translate({x} {y})"><path d="M0 -22 Q6 -16 6 -6 V12 L12 20 H-12 L-6 12 V-6 '
            f'Q-6 -16 0 -22 Z" fill="{colour}"/><path d="M-4 20 L0 30 L4 20 Z" fill="#ffb400"/></g>')


def speed_lines(x, y):
    return (f'<path d="M{x} {y} h-14 M{x} {y + 8} h-20 M{x} {y + 16} h-14" stroke="#ffffff" '
            f'stroke-width="3.5" stroke-linecap="round" fill="none"/>')


def plus(x, y):
    return (f'<path d="M{x - 7} {y} H{x + 7} M{x} {y - 7} V{y + 7}" stroke="#ffffff" stroke-width="5" '
            f'stroke-linecap="round"/>')


def upgrade_glyphs(round_):
    return {
        1: round_(40, 46) + round_(56, 46),
        2: round_(42, 40) + round_(58, 52) + speed_lines(32, 36),
        3: round_(32, 48) + round_(48, 42) + round_(64, 48),
        4: round_(46, 48, 1.6) + plus(68, 30),
        5: missile(48, 44),
    }


SETS = {
    # name: (bought face colours, glyph maker)
    "air": (BLUE, bullet),
    "land1": (("#b6cf6a", "#5f7d2a", "#2e4214"), shell),
    "land2": (("#e8c88a", "#b07a32", "#5e3c10"), shell),
}


def upgrade_tiles():
    for name, (colours, round_) in SETS.items():
        glyphs = upgrade_glyphs(round_)
        if name == "land2":
            glyphs[5] = missile(38, 44) + missile(58, 44)
        for i, g in glyphs.items():
            # not bought: a grey face and a faint glyph; bought: the set's colour, glyph bright
            g = f'<g transform="translate(48 45) scale(1.3) translate(-48 -45)">{g}</g>'
            dim = face(96, 96, SLATE, False, 24) + f'  <g opacity="0.55">{g}</g>\n'
            lit = (face(96, 96, colours, False, 24) +
                   f'  <g transform="translate(0 3)" opacity="0.35" fill="{colours[2]}">{g}</g>\n'
                   f'  <g>{g}</g>\n'
                   '  <rect x="5" y="5" width="86" height="80" rx="22" fill="none" stroke="#fff6c0" '
                   'stroke-width="3" opacity="0.8"/>\n')
            write(f"upgrade_{name}_{i}", svg(96, 96, dim))
            write(f"upgrade_{name}_{i}_on", svg(96, 96, lit))


def tags():
    # The price under an upgrade: a star on a dark tag; once bought, a check on a green tag.
    write("cost_star", svg(112, 40,
        '  <rect x="2" y="4" width="108" height="34" rx="17" fill="#0b1426" opacity="0.6"/>\n'
        '  <rect x="2" y="2" width="108" height="34" rx="17" fill="#1b2c4c" stroke="#7fb2ff" stroke-width="2"/>\n'
        + gradient("g", GOLD[0], GOLD[1]) +
        '  <path d="M20 6 L24.6 15.4 L34.8 16.6 L27.4 23.6 L29.4 33.8 L20 28.8 L10.6 33.8 L12.6 23.6 '
        'L5.2 16.6 L15.4 15.4 Z" fill="url(#g)" stroke="#b86e00" stroke-width="1.8" stroke-linejoin="round"/>\n',
        slice_="40 18 20 18"))
    write("cost_owned", svg(112, 40,
        '  <rect x="2" y="4" width="108" height="34" rx="17" fill="#0b1426" opacity="0.6"/>\n'
        '  <rect x="2" y="2" width="108" height="34" rx="17" fill="#3fa52a" stroke="#b6f08a" stroke-width="2"/>\n'
        '  <circle cx="20" cy="19" r="12" fill="#ffffff"/>\n'
        '  <path d="M14 19 L18.5 23.5 L26 15" fill="none" stroke="#3fa52a" stroke-width="4" '
        'stroke-linecap="round" stroke-linejoin="round"/>\n',
        slice_="40 18 20 18"))
    # A pill the star balance sits in.
    write("pill", svg(96, 48,
        '  <rect x="2" y="5" width="92" height="41" rx="20" fill="#0b1426" opacity="0.55"/>\n'
        '  <rect x="2" y="2" width="92" height="41" rx="20" fill="#1b2c4c" stroke="#7fb2ff" stroke-width="2.5"/>\n',
        slice_="24 22 24 22"))


def options():
    # The settings' option buttons: not chosen (navy), chosen (green).
    def make(colours, border):
        s = face(96, 64, colours, False, 20)
        s += f'  <rect x="4" y="4" width="88" height="50" rx="18" fill="none" stroke="{border}" stroke-width="2.5" opacity="0.9"/>\n'
        return svg(96, 64, s, slice_="26 26 26 26")
    write("option", make(NAVY, "#7fb2ff"))
    write("option_selected", make(GREEN, "#d8ffc0"))


# ---------------------------------------------------------------- help pages

FINGER = ('<g><path d="M0 0 C-2 -10 10 -12 12 -2 L16 26 L24 20 C30 16 36 22 32 28 L18 50 H-6 L-14 24 '
          'C-16 16 -6 14 -4 22 Z" fill="#ffe0c2" stroke="#6b3f1e" stroke-width="3" stroke-linejoin="round"/>'
          '<ellipse cx="5" cy="-2" rx="5" ry="3" fill="#ffffff" opacity="0.6"/></g>')


def arrow(x1, y1, x2, y2, colour="#ffd25a"):
    return (f'<path d="M{x1} {y1} L{x2} {y2}" stroke="{colour}" stroke-width="7" stroke-linecap="round"/>'
            f'<circle cx="{x2}" cy="{y2}" r="8" fill="{colour}"/>')


def help_pages():
    sky = ('  <rect x="4" y="4" width="312" height="212" rx="26" fill="#5e9b3e" stroke="#7fb2ff" stroke-width="4"/>\n'
           '  <path d="M4 150 Q160 120 316 160 V190 Q316 216 290 216 H30 Q4 216 4 190 Z" fill="#4c8732"/>\n'
           '  <path d="M70 4 L96 4 L84 216 L58 216 Z" fill="#8c8577" opacity="0.9"/>\n')
    fly = sky
    fly += f'  <g transform="translate(110 20) scale(0.55)">{VEHICLES[1]}</g>\n'
    fly += '  <path d="M170 150 C200 150 230 140 250 120" fill="none" stroke="#ffffff" stroke-width="5" stroke-dasharray="10 8" stroke-linecap="round"/>\n'
    fly += '  <path d="M250 120 l-4 14 m4 -14 l-14 2" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>\n'
    fly += f'  <g transform="translate(232 120) scale(1.1)">{FINGER}</g>\n'
    fly += '  <circle cx="232" cy="120" r="14" fill="none" stroke="#ffd25a" stroke-width="4"/>\n'
    write("help_fly", svg(320, 220, fly))

    drive = ('  <rect x="4" y="4" width="312" height="212" rx="26" fill="#a8925e" stroke="#7fb2ff" stroke-width="4"/>\n'
             '  <path d="M4 150 H316 V176 H4 Z" fill="#8c7a4e"/>\n')
    drive += f'  <g transform="translate(40 30) scale(0.75)">{VEHICLES[3]}</g>\n'
    drive += '  <path d="M150 96 C190 80 230 60 270 44" fill="none" stroke="#ffffff" stroke-width="5" stroke-dasharray="10 8" stroke-linecap="round"/>\n'
    drive += '  <path d="M270 44 l-15 0 m15 0 l-6 13" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>\n'
    drive += f'  <g transform="translate(122 108) scale(1.05)">{FINGER}</g>\n'
    drive += '  <circle cx="122" cy="108" r="14" fill="none" stroke="#ffd25a" stroke-width="4"/>\n'
    write("help_drive", svg(320, 220, drive))

    aim = ('  <rect x="4" y="4" width="312" height="212" rx="26" fill="#2f77b5" stroke="#7fb2ff" stroke-width="4"/>\n'
           '  <path d="M20 60 q20 -8 40 0 M200 190 q20 -8 40 0 M40 200 q20 -8 40 0" stroke="#bfe4ff" stroke-width="4" fill="none" opacity="0.7"/>\n')
    aim += f'  <g transform="translate(0 40) scale(0.8)">{VEHICLES[5]}</g>\n'
    aim += '  <path d="M144 128 Q200 80 246 66" fill="none" stroke="#ffffff" stroke-width="4" stroke-dasharray="8 7"/>\n'
    aim += '  <circle cx="262" cy="62" r="24" fill="none" stroke="#e0402e" stroke-width="5"/>\n'
    aim += '  <path d="M262 30 V46 M262 78 V94 M230 62 H246 M278 62 H294" stroke="#e0402e" stroke-width="5" stroke-linecap="round"/>\n'
    aim += f'  <g transform="translate(262 62) scale(1.05)">{FINGER}</g>\n'
    aim += '  <circle cx="262" cy="62" r="12" fill="none" stroke="#ffd25a" stroke-width="4"/>\n'
    write("help_aim", svg(320, 220, aim))


def main():
    square_button("button_settings", ORANGE, GEAR)
    square_button("button_help", ORANGE, HELP)
    square_button("button_exit", RED, POWER)
    square_button("button_back", ORANGE, BACK)
    square_button("button_web", BLUE, GLOBE)
    centred_glyph_button("button_upgrade", BLUE, WRENCH_UP)
    wide_glyph_button("button_buy", GREEN, CART_STAR)
    level_buttons()
    vehicles()
    upgrade_tiles()
    tags()
    options()
    help_pages()


if __name__ == "__main__":
    main()
