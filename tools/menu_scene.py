#!/usr/bin/env python3
"""Writes the menu scene, scene 0: assets/scenes/00_menu.json.

Over the title's landscape (land, shore and the reflective sea, firs and cottages, clouds, the
drifting aircraft) one canvas holds, in draw order: the levels panel, the vehicles panel, the upgrade
panel, the settings panel, the two help pages, the title card and the loading panel. The
levels panel is authored shown and taking input, every other panel hidden (alpha 0, blocking
nothing); the title card puts the levels panel away on the run's first scene and brings it back
at the first tap. The help pages and the loading panel start inactive.

Every button is a direct child of its panel and carries a unique name, so that scripts and
tests tap it as "Panel/Button" ("LevelsPanel/Level3Button", "VehiclesPanel/StartButton",
"UpgradePanel/Upgrade2Button", "SettingsPanel/SoundOffButton",
"UpgradePanel/NoStarsNotificationPanel/OkButton"); docs/automation.md lists them.

Every text is restyled at run time (one colour, size 40 at the first start), so each text
fits its box by best fit, is authored in the restyler's colour, and the colours of the
interface come from the pictures (tools/menu_pictures.py writes the menu's own).

Laid out for 480 x 800 with the level's canvas scaling (leaning to the width): a 3:4 tablet
keeps about 507 x 676 units, so the panels keep their content within 452 x 660 about the
centre, with the headers pinned to the top and the button bars to the bottom.

Run it again after editing (`python3 tools/menu_scene.py`); the output is the same every run.
"""
from level_ui import CANVAS, FULL, at, image, rt, text, write

SCENE = "scenes/00_menu.json"

TEXT = "#fff8ec"          # the restyler's colour, which every text takes
HIGHLIGHT = "#fff27a"     # a chosen level, a bought upgrade, a chosen option
DIMMED = "#b9c6dc"        # an upgrade not bought
WINDOW_TINT = "#7ea2d8f5"  # the navy of the windows, as in the level's panels
CARD_TINT = "#7ea2d8e8"
DIM = "#0a1420b0"
WEBSITE = "https://threefronts.example.com/"

MENU = "MainMenu"
LEVELS = "Canvas/LevelsPanel"
VEHICLES = "Canvas/VehiclesPanel"
UPGRADES = "Canvas/UpgradePanel"
SETTINGS = "Canvas/SettingsPanel"
HELP1 = "Canvas/HelpPanel"
HELP2 = "Canvas/HelpPage2"

# The three ranges: levels, logo, caption.
RANGES = [(range(1, 6), "logo_aircraft", "AIR  -  LEVELS 1 TO 5"),
          (range(6, 11), "logo_tank", "LAND  -  LEVELS 6 TO 10"),
          (range(11, 16), "logo_boat", "SEA  -  LEVELS 11 TO 15")]
AIR_UPGRADES = [f"upgrade_air_{i}" for i in range(1, 6)]
LAND1_UPGRADES = [f"upgrade_land1_{i}" for i in range(1, 6)]
LAND2_UPGRADES = [f"upgrade_land2_{i}" for i in range(1, 6)]
PRICES = [1500, 2000, 3000, 5000, 5000]


def call(target, component, handler, arg=None):
    b = {"target": target, "component": component, "handler": handler}
    if arg is not None:
        b["arg"] = arg
    return b


def top(y, w, h):
    """Pinned to the top edge, centred across."""
    return {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, y],
            "sizeDelta": [w, h]}


def bottom(x, y, w, h):
    """Pinned to the bottom edge: (x, y) from the bottom's middle."""
    return {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [x, y],
            "sizeDelta": [w, h]}


def recolour():
    """The label of a button lights up while it is pressed."""
    return {"type": "ChangeButtonTextColor", "normalTextColor": TEXT, "highlightTextColor": HIGHLIGHT}


def caption(name, s, rect, minsize=12, align="MiddleCenter"):
    t = text(name, s, rect, minsize=minsize, align=align)
    t["components"][1]["color"] = TEXT
    return t


def button(name, picture, rect, binding, label=None, label_rect=None, extra=None, children=None,
           pressed=True):
    """A button with its picture and, by default, that picture's pressed twin; `pressed` may
    name another pressed picture, or be False for none."""
    b = {"type": "Button", "onClick": binding}
    if pressed:
        b["pressedPicture"] = pressed if isinstance(pressed, str) else picture + "_pressed"
    kids = list(children or [])
    comps = [b]
    if label is not None:
        kids.append(caption("Label", label, label_rect or {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                           "sizeDelta": [-40, -26],
                                                           "anchoredPosition": [0, 3]}, minsize=12))
        comps.append(recolour())
    return image(name, picture, rect, raycast=True, extra=comps + (extra or []), children=kids)


def panel(name, pid, children, comps, shown=False, active=True, ignore_parents=False):
    group = {"type": "CanvasGroup", "alpha": 1 if shown else 0, "blocksInput": shown}
    if ignore_parents:
        group.update({"interactable": False, "ignoreParentGroups": True})
    o = {"name": name, "layer": "UI", "active": active,
         "components": [rt(**FULL), group,
                        {"type": "Animation", "clips": ["show_panel", "hide_panel"]}] + comps,
         "children": children}
    if pid:
        o["id"] = pid
    return o


def header(title, y=-14):
    ribbon = image("Header", "ribbon", top(y - 42, 392, 88))
    ribbon["components"][0]["pivot"] = [0.5, 0.5]
    ribbon["children"] = [caption("Title", title, {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                   "sizeDelta": [-110, -34],
                                                   "anchoredPosition": [0, 4]})]
    return ribbon


def notification(name, owner, component, icon, title, message):
    """A notification over its menu's panel: hidden, ignoring the panel's own group so that it
    stays opaque and usable while the panel under it is dimmed; its OK button hides it."""
    path = f"{owner}/{name}"
    kids = [
        image("Dim", "white", FULL, color=DIM, raycast=True),
        image("Window", "panel", at(0, 10, 392, 330), color=WINDOW_TINT, children=[
            image("Icon", icon, at(0, 100, 84, 84)),
            caption("Title", title, at(0, 36, 330, 48)),
            caption("Message", message, at(0, -30, 330, 76), minsize=10),
        ]),
        button("OkButton", "button_green", at(0, -108, 200, 80),
               call(owner, component, "NotificationOkButtonClickEvent", path), label="OK"),
    ]
    return panel(name, None, kids, [], ignore_parents=True)


# ---------------------------------------------------------------- the levels panel

RANGE_Y = [150, 0, -150]
BUTTON_DX = 88
BUTTON_DY = -18  # below the range card's middle, under its caption


def levels_panel():
    kids = [header("SELECT LEVEL")]
    for (levels, logo, title), y in zip(RANGES, RANGE_Y):
        n = levels[0] // 5 + 1
        kids.append(image(f"Range{n}", "panel", at(0, y, 452, 140), color=CARD_TINT, children=[
            image("Logo", logo, {"anchorMin": [0, 1], "anchorMax": [0, 1],
                                 "anchoredPosition": [40, -14], "sizeDelta": [80, 64]}),
            caption("Caption", title, {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 0.5],
                                       "anchoredPosition": [86, -22], "sizeDelta": [-96, 30]},
                    align="MiddleLeft"),
        ]))
    buttons, effects = [], []
    for (levels, _, _), y in zip(RANGES, RANGE_Y):
        for k, level in enumerate(levels):
            x = (k - 2) * BUTTON_DX
            b = button(f"Level{level}Button", "level_button", at(x, y + BUTTON_DY, 78, 78),
                       call(LEVELS, "LevelsMenu", "LevelButtonClickEvent", level),
                       extra=[{"type": "SoundSource", "sound": "select", "volume": 0.8}],
                       children=[caption("Number", str(level), at(0, 3, 52, 44))],
                       pressed="level_button_pressed")
            buttons.append(b)
            effect = image(f"Level{level}Effect", "click_ring", at(x, y + BUTTON_DY, 96, 96))
            effect["components"][1]["enabled"] = False
            effects.append(effect)
    kids += buttons + effects
    kids += [
        button("ExitButton", "button_exit", bottom(-186, 66, 76, 76),
               call(LEVELS, "LevelsMenu", "ExitButtonEvent")),
        button("SettingsButton", "button_settings", bottom(-102, 66, 76, 76),
               call(LEVELS, "LevelsMenu", "SettingsButtonClickEvent")),
        button("HelpButton", "button_help", bottom(-18, 66, 76, 76),
               call(LEVELS, "LevelsMenu", "HelpButtonEvent")),
        button("NextButton", "button_green", bottom(124, 66, 196, 84),
               call(LEVELS, "LevelsMenu", "NextButtonClickEvent"), label="NEXT"),
        notification("LevelLockedNotificationPanel", LEVELS, "LevelsMenu", "lock", "LEVEL LOCKED",
                     "Win the level before it to open this one."),
    ]
    menu = {"type": "LevelsMenu",
            "unlockedImage": "level_button", "lockedImage": "level_locked",
            "lockedPressedImage": "level_locked_pressed",
            "levelButtons": [f"{LEVELS}/Level{n}Button" for n in range(1, 16)],
            "normalTextColor": TEXT, "highlightTextColor": HIGHLIGHT,
            "effects": [f"{LEVELS}/Level{n}Effect" for n in range(1, 16)],
            "helpPanel": HELP1}
    return panel("LevelsPanel", "levels", kids, [menu], shown=True)


# ---------------------------------------------------------------- the vehicles panel

V_X = [-112, 112]


def stars_pill(name, y):
    return image(name, "pill", at(0, y, 200, 56), children=[
        image("Star", "star", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                               "anchoredPosition": [32, 1], "sizeDelta": [40, 40]}),
        caption("Count", "0", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-84, -18],
                               "anchoredPosition": [22, 1]}, align="MiddleRight"),
    ])


def vehicles_panel():
    strip = image("LevelStrip", "panel", at(0, 188, 452, 96), color=CARD_TINT, children=[
        image("Chosen", "level_button_pressed", at(-168, 0, 74, 74), children=[
            caption("Number", "1", at(0, 3, 50, 42))]),
        caption("Caption", "LEVEL", at(-86, 0, 80, 30), align="MiddleLeft"),
    ])
    for k in range(4):
        strip["children"].append(image(f"Other{k + 1}", "level_button", at(20 + k * 54, 0, 48, 48),
                                       color="#ffffffc0", children=[
                                           caption("Number", str(k + 2), at(0, 2, 34, 30))]))
    kids = [header("CHOOSE VEHICLE"), strip, stars_pill("Stars", 110)]
    for v, x in zip((1, 2), V_X):
        kids.append(image(f"Vehicle{v}Back", "panel", at(x, -62, 218, 284), color=CARD_TINT))
        kids.append(button(f"Vehicle{v}Button", f"vehicle_{v}", at(x, -14, 184, 184),
                           call(VEHICLES, "VehiclesMenu", "SelectVehicleButtonClickEvent", v),
                           pressed=f"vehicle_{v}_pressed"))
        for i in range(5):
            kids.append(image(f"Vehicle{v}Upgrade{i + 1}", "upgrade_pip",
                              at(x + (i - 2) * 34, -122, 28, 28)))
    kids += [
        button("Vehicle1UpgradeButton", "button_upgrade", at(V_X[0], -170, 180, 62),
               call(VEHICLES, "VehiclesMenu", "UpgradeVehicle1ButtonClickEvent")),
        button("Vehicle2UpgradeButton", "button_buy", at(V_X[1], -170, 180, 62),
               call(VEHICLES, "VehiclesMenu", "UpgradeVehicle2ButtonClickEvent"),
               children=[caption("Price", "5000", {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                   "sizeDelta": [-80, -24],
                                                   "anchoredPosition": [28, 2]},
                                 align="MiddleRight")]),
        button("BackButton", "button_back", bottom(-180, 66, 76, 76),
               call(VEHICLES, "VehiclesMenu", "BackButtonClickEvent")),
        button("StartButton", "button_green", bottom(62, 66, 280, 84),
               call(VEHICLES, "VehiclesMenu", "StartButtonClickEvent"), label="START",
               label_rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-110, -26],
                           "anchoredPosition": [26, 3]},
               children=[image("Icon", "play", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                                "anchoredPosition": [52, 3], "sizeDelta": [50, 50]})]),
        notification("NoStarsNotificationPanel", VEHICLES, "VehiclesMenu", "star_empty",
                     "NOT ENOUGH STARS", "Win levels to earn stars, then buy this vehicle."),
    ]
    menu = {"type": "VehiclesMenu",
            "levelLabels": [f"{VEHICLES}/LevelStrip/Chosen/Number"] +
                           [f"{VEHICLES}/LevelStrip/Other{k}/Number" for k in range(1, 5)],
            "starsLabel": f"{VEHICLES}/Stars/Count",
            "vehicle1Button": f"{VEHICLES}/Vehicle1Button",
            "vehicle1UpgradeImages": [f"{VEHICLES}/Vehicle1Upgrade{i}" for i in range(1, 6)],
            "vehicle2Button": f"{VEHICLES}/Vehicle2Button",
            "vehicle2UpgradeImages": [f"{VEHICLES}/Vehicle2Upgrade{i}" for i in range(1, 6)],
            "vehicleNormalSprites": [f"vehicle_{n}" for n in range(1, 7)],
            "vehiclePressedSprites": [f"vehicle_{n}_pressed" for n in range(1, 7)],
            "vehicleDisabledSprites": [f"vehicle_{n}_disabled" for n in (2, 4, 6)],
            "upgradeSprites": ["upgrade_pip", "upgrade_pip_lit"],
            "upgradeV2Button": f"{VEHICLES}/Vehicle2UpgradeButton",
            "upgrateButtonSprites": ["button_upgrade", "button_upgrade_pressed", "button_buy",
                                     "button_buy_pressed"],
            "loadingPanel": "Canvas/LoadingPanel"}
    return panel("VehiclesPanel", "vehicles", kids, [menu])


# ---------------------------------------------------------------- the upgrade panel

U_X = [-176, -88, 0, 88, 176]
U_Y = -70


def upgrade_panel():
    kids = [header("UPGRADES"),
            image("VehicleImage", "vehicle_1", at(0, 156, 168, 168)),
            stars_pill("Stars", 44),
            image("Window", "panel", at(0, -86, 452, 190), color=WINDOW_TINT)]
    for i, x in enumerate(U_X):
        cost = image("CostImage", "cost_star", at(0, -62, 86, 32), children=[
            caption("Cost", str(PRICES[i]), {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                             "sizeDelta": [-34, -8], "anchoredPosition": [14, 1]},
                    align="MiddleCenter")])
        kids.append(button(f"Upgrade{i + 1}Button", AIR_UPGRADES[i], at(x, U_Y, 84, 84),
                           call(UPGRADES, "UpgradeMenu", "PurchaseUpgradeButtonClickEvent", i + 1),
                           pressed=False,
                           children=[caption("Label", f"LV {i + 1}", at(0, 58, 80, 28)), cost]))
    kids += [
        button("BackButton", "button_back", bottom(-180, 66, 76, 76),
               call(UPGRADES, "UpgradeMenu", "BackButtonClickEvent")),
        notification("NoStarsNotificationPanel", UPGRADES, "UpgradeMenu", "star_empty",
                     "NOT ENOUGH STARS", "Win levels to earn the stars this upgrade costs."),
        notification("NoPreviousUpgradeNotificationPanel", UPGRADES, "UpgradeMenu", "lock",
                     "ONE AT A TIME", "Buy the upgrade before this one first."),
    ]
    menu = {"type": "UpgradeMenu",
            "starsLabel": f"{UPGRADES}/Stars/Count",
            "vehicleImage": f"{UPGRADES}/VehicleImage",
            "upgradeButtons": [f"{UPGRADES}/Upgrade{i}Button" for i in range(1, 6)],
            "upgradeAirNormalImages": AIR_UPGRADES,
            "upgradeLand1NormalImages": LAND1_UPGRADES,
            "upgradeLand2NormalImages": LAND2_UPGRADES,
            "upgradeAirPressedlImages": [p + "_on" for p in AIR_UPGRADES],
            "upgradeLand1PressedImages": [p + "_on" for p in LAND1_UPGRADES],
            "upgradeLand2PressedImages": [p + "_on" for p in LAND2_UPGRADES],
            "starsImages": ["cost_star", "cost_owned"],
            "normalTextColor": DIMMED, "highlightTextColor": HIGHLIGHT}
    return panel("UpgradePanel", "upgrades", kids, [menu])


# ---------------------------------------------------------------- settings and help

def option(name, label, rect, handler, arg):
    return button(name, "option", rect, call(SETTINGS, "SettingsMenu", handler, arg), pressed=False,
                  children=[caption("Label", label, {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                     "sizeDelta": [-24, -24],
                                                     "anchoredPosition": [0, 3]})])


def settings_panel():
    kids = [header("SETTINGS"),
            image("Window", "panel", at(0, 10, 452, 436), color=WINDOW_TINT, children=[
                caption("GraphicsCaption", "GRAPHICS", at(0, 176, 300, 34)),
                image("SoundIcon", "sound_on", at(-176, 24, 44, 44)),
                caption("SoundCaption", "SOUND", at(-104, 24, 96, 32), align="MiddleLeft"),
                image("MusicIcon", "music_on", at(-176, -62, 44, 44)),
                caption("MusicCaption", "MUSIC", at(-104, -62, 96, 32), align="MiddleLeft"),
            ])]
    for q, label in enumerate(("LOW", "MEDIUM", "HIGH")):
        kids.append(option(f"Quality{q}Button", label, at((q - 1) * 142, 124, 134, 66),
                           "SetQualityButtonEvent", q))
    kids += [
        option("SoundOffButton", "OFF", at(48, 34, 116, 64), "SetSoundButtonEvent", 0),
        option("SoundOnButton", "ON", at(170, 34, 116, 64), "SetSoundButtonEvent", 1),
        option("MusicOffButton", "OFF", at(48, -52, 116, 64), "SetMusicButtonEvent", 0),
        option("MusicOnButton", "ON", at(170, -52, 116, 64), "SetMusicButtonEvent", 1),
        button("WebsiteButton", "button", at(0, -150, 320, 76),
               call(SETTINGS, "SettingsMenu", "WebsiteButtonEvent"), label="OUR WEBSITE",
               label_rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-110, -26],
                           "anchoredPosition": [24, 3]},
               children=[image("Icon", "button_web", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                                      "anchoredPosition": [44, 3],
                                                      "sizeDelta": [50, 50]})]),
        button("BackButton", "button_back", bottom(-180, 66, 76, 76),
               call(SETTINGS, "SettingsMenu", "BackButtonClickEvent")),
    ]
    menu = {"type": "SettingsMenu", "normalButtonSprite": "option",
            "selectedButtonSprite": "option_selected",
            "qualityButtons": [f"{SETTINGS}/Quality{q}Button" for q in range(3)],
            "soundButtons": [f"{SETTINGS}/SoundOffButton", f"{SETTINGS}/SoundOnButton"],
            "musicButtons": [f"{SETTINGS}/MusicOffButton", f"{SETTINGS}/MusicOnButton"],
            "normalTextColor": TEXT, "highlightTextColor": HIGHLIGHT, "website": WEBSITE}
    return panel("SettingsPanel", "settings", kids, [menu])


def help_page(name, pid, title, pictures, buttons, comps):
    kids = [header(title)]
    for picture, y, size, words in pictures:
        kids.append(image(f"{picture}Picture", picture, at(0, y, size[0], size[1])))
        kids.append(image(f"{picture}Text", "row", at(0, y - size[1] / 2 - 32, 440, 58),
                          color="#08122699", children=[
                              caption("Words", words, {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                       "sizeDelta": [-28, -10]}, minsize=10)]))
    return panel(name, pid, kids + buttons, comps, active=False)


def help_pages():
    page1 = help_page(
        "HelpPanel", "help1", "HOW TO FLY",
        [("help_fly", 80, (420, 289), "Drag anywhere: the aircraft follows the moves of your finger. Its guns fire on their own.")],
        [button("BackButton", "button_back", bottom(-180, 66, 76, 76),
                call(HELP1, "HelpMenu", "BackButtonClickEvent")),
         button("NextButton", "button_green", bottom(62, 66, 280, 84),
                call(HELP1, "HelpMenu", "NextButtonClickEvent"), label="TANK AND BOAT",
                label_rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -28],
                            "anchoredPosition": [0, 3]})],
        [{"type": "HelpMenu", "helpPage2": HELP2}])
    page2 = help_page(
        "HelpPage2", "help2", "DRIVE AND AIM",
        [("help_drive", 160, (250, 172), "Put a finger on your tank or boat and drag: it drives toward your finger."),
         ("help_aim", -68, (250, 172), "A second finger anywhere else aims the turrets; they keep that aim.")],
        [button("BackButton", "button_back", bottom(-180, 66, 76, 76),
                call(HELP1, "HelpMenu", "BackButtonP2ClickEvent"))],
        [])
    return [page1, page2]


# ---------------------------------------------------------------- the title card and loading

def title_card():
    card = panel("TitleCard", "card", [
        {"name": "Header", "layer": "UI",
         "components": [rt(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1],
                           anchoredPosition=[0, -70], sizeDelta=[430, 190])],
         "children": [
             image("Banner", "panel", FULL, color="#ffffffe8"),
             caption("Title", "THREE FRONTS", {"anchorMin": [0, 0.42], "anchorMax": [1, 1],
                                               "sizeDelta": [-40, -20], "anchoredPosition": [0, -6]},
                     minsize=20),
             image("Ribbon", "ribbon", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                        "anchoredPosition": [0, 18], "sizeDelta": [300, 62]},
                   children=[caption("Fronts", "AIR  -  LAND  -  SEA",
                                     {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                      "sizeDelta": [-56, -18], "anchoredPosition": [0, 3]})]),
         ]},
        {"name": "Prompt", "layer": "UI",
         "components": [rt(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0],
                           anchoredPosition=[0, 120], sizeDelta=[330, 84])],
         "children": [
             image("Back", "panel", FULL, color="#1c2a3ad8"),
             image("Icon", "play", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                    "anchoredPosition": [46, 0], "sizeDelta": [48, 48]}),
             caption("Label", "TAP TO PLAY", {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                              "sizeDelta": [-110, -24], "anchoredPosition": [34, 0]}),
         ]},
        {"name": "Footer", "layer": "UI",
         "components": [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0],
                           anchoredPosition=[0, 40], sizeDelta=[-60, 40])],
         "children": [image("Back", "row", FULL, color="#1c2a3a90"),
                      caption("Words", "Drag to steer - your cannons fire by themselves",
                              {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-24, -10]},
                              minsize=10)]},
        image("PlayButton", "white", FULL, color="#ffffff00", raycast=True,
              extra=[{"type": "Button", "onClick": call("TitleScreen", "TitleScreen", "PlayButtonEvent")}]),
    ], [], shown=True)
    return card


def loading_panel():
    logo = image("Logo", "logo_aircraft", at(0, -60, 340, 272))
    logo["id"] = "logo"
    return panel("LoadingPanel", "loading", [
        image("Fill", "white", FULL, color="#0a1420", raycast=True),
        logo,
        caption("Title", "THREE FRONTS", at(0, 190, 400, 64)),
        caption("Loading", "LOADING...", at(0, -250, 300, 44)),
    ], [{"type": "LoadingMenu", "logoImage": "#logo",
         "logoSprites": ["logo_aircraft", "logo_tank", "logo_boat"]}], active=False)


# ---------------------------------------------------------------- the world

def mesh(name, model, pos, scale=None, rot=None, **extra):
    o = {"name": name, "position": pos,
         "components": [dict({"type": "MeshRenderer", "model": model}, **extra)]}
    if scale is not None:
        o["scale"] = scale if isinstance(scale, list) else [scale] * 3
    if rot is not None:
        o["rotation"] = rot
    return o


def backdrop():
    cloud = {"material": "unlit", "color": "#f7fbffe6", "castShadows": False}
    firs = [(-7.5, 4, 1.6), (-9, 9, 2), (-3, 12, 1.5), (-11, 18, 2.2), (-6.5, 24, 1.8),
            (-2.2, 30, 1.7), (-13, 34, 2.4), (-5.6, 0.5, 1.0), (-4.3, 3.0, 0.9)]
    kids = [
        mesh("Land", "#plane", [-16, 0, 40], [3.6, 1, 11], material="ground", color="#6fa84a"),
        mesh("Shore", "#plane", [2.8, 0.01, 40], [0.16, 1, 11], material="ground", color="#e3cf92"),
        # the reflective sea (docs/water.md), glinting in the sun
        {"name": "Water", "template": "templates/water.json", "position": [20, -0.02, 40],
         "scale": [3.4, 1, 11], "components": [{"type": "WaterSpecular", "directionalLight": "#sun"}]},
        mesh("Road", "#plane", [-5.5, 0.02, 40], [0.14, 1, 11], material="ground", color="#8c8577"),
    ]
    kids += [mesh(f"Fir{i + 1}", "tree", [x, 0, z], s) for i, (x, z, s) in enumerate(firs)]
    kids += [
        mesh("Cottage1", "house", [-3.6, 0, 9], rot=[0, 20, 0]),
        mesh("Cottage2", "house", [-8.5, 0, 14], 1.2, rot=[0, -15, 0]),
        mesh("Cottage3", "house", [-1.5, 0, 20], rot=[0, 35, 0]),
        mesh("Crate", "box", [-3.0, 0.35, 6.4], 0.7, rot=[0, 25, 0]),
        mesh("Cloud1", "#sphere", [6, 6.5, 22], [4, 1.2, 2.4], **cloud),
        mesh("Cloud2", "#sphere", [7.8, 6.9, 22.6], [2.6, 1.4, 2], **cloud),
        mesh("Cloud3", "#sphere", [-8, 8, 30], [5, 1.4, 3], **cloud),
        mesh("Cloud4", "#sphere", [-5.8, 8.4, 30.5], [3, 1.5, 2.4], **cloud),
    ]
    return {"name": "Backdrop", "children": kids}


def main_menu():
    sounds = [("Click", "click", 1), ("Locked", "locked", 1), ("Activation", "chime", 0.8),
              ("Unlock", "purchase", 1)]
    return {"name": MENU, "components": [
        {"type": "MainMenu", "normalTextColor": TEXT, "highlightTextColor": HIGHLIGHT,
         "clickSound": f"{MENU}/Sounds/Click", "lockedSound": f"{MENU}/Sounds/Locked",
         "activationSound": f"{MENU}/Sounds/Activation", "unlockSound": f"{MENU}/Sounds/Unlock"},
        # the menu music, started by the settings panel when the scene starts
        {"type": "SoundSource", "sound": "menu_theme", "loop": True, "volume": 0.6}],
        "children": [{"name": "Sounds", "children": [
            {"name": n, "components": [{"type": "SoundSource", "sound": s, "volume": v}]}
            for n, s, v in sounds]}]}


def scene():
    canvas = {"name": "Canvas", "layer": "UI", "components": [CANVAS],
              "children": [levels_panel(), vehicles_panel(), upgrade_panel(), settings_panel()]
                          + help_pages() + [title_card(), loading_panel()]}
    return {"name": "Menu", "objects": [
        # First, so that its one-time restyle runs before the panels colour their buttons.
        {"name": "fontsSizeManagement", "components": [{"type": "fontsSizeManagement", "color": TEXT}]},
        {"name": "Admanager", "components": [{"type": "Admanager"}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 7.5, -9], "rotation": [24, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.5, "farClipPlane": 150,
                         "clearFlags": "Sky"}]},
        {"name": "Sun", "id": "sun", "rotation": [42, -30, 0],
         "components": [{"type": "Light", "lightType": "Directional", "color": "#fff0d6",
                         "intensity": 1.15}]},
        {"name": "RenderSettings",
         "components": [{"type": "RenderSettings", "skyTopColor": "#3f7fcf", "skyHorizonColor": "#d6e8f4",
                         "ambientSkyColor": "#b8d4f0", "ambientGroundColor": "#6a7a50",
                         "ambientIntensity": 0.55, "fog": True, "fogColor": "#d2e3ef", "fogStart": 30,
                         "fogEnd": 95}]},
        backdrop(),
        {"name": "Hero", "id": "hero", "position": [0.4, 3.6, 0.5], "rotation": [-8, 0, 0],
         "scale": [1.25, 1.25, 1.25], "components": [{"type": "MeshRenderer", "model": "aircraft"}]},
        main_menu(),
        {"name": "TitleScreen",
         "components": [{"type": "TitleScreen", "card": "#card", "prompt": "Canvas/TitleCard/Prompt/Label",
                         "hero": "#hero"}]},
        canvas,
    ]}


if __name__ == "__main__":
    write(SCENE, scene())
