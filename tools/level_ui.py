#!/usr/bin/env python3
"""Writes the level interface that every level scene reuses: assets/templates/level_ui.json.

The template's root carries the level controller (GamePlay) and the level music, with the
interface references (panels, counter and click sounds) already set inside the template, so
that every button binding targets the GamePlay of the same copy. A level places it as a
template object and sets only its own fields through the object's "components" entry:

    {"name": "GamePlay", "template": "templates/level_ui.json",
     "components": [{"type": "GamePlay", "playerVehicles": [...], "starTemplate": ...},
                    {"type": "SoundSource", "sound": "level_theme"}],
     "children": [level_ui.intro(1)]}

The intro banner ("LEVEL N" over "TOUCH TO START") names its level, so it is not part of the
template: `intro(level)` gives the level's own, as a small canvas of its own named "startText"
that the level adds as a child of the template object. `placed(...)` writes that whole entry.

Every text is restyled at run time (one colour, size 40 at the first start), so each text
box fits its text by best fit and the colours come from the pictures.

Run it again after editing (`python3 tools/level_ui.py`); the output is the same every run.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
TEMPLATE = "templates/level_ui.json"

WINDOW_TINT = "#7ea2d8f5"   # the navy of the pause and results windows
BANNER_TINT = "#1c2a3ad0"   # the dark of the life display and the intro banner
ROW_TINT = "#08122694"      # the strips behind the result lines
FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
# Laid out for 480 x 800. The canvas fits the whole reference on any screen (its default), so
# the 480-unit windows keep their width on tall phones and the results window its height on a
# square or 4:3 window; the width-leaning blend below serves only a canvas that stops fitting.
CANVAS = {"type": "Canvas", "referenceResolution": [480, 800], "matchWidthOrHeight": 0.25}


def rt(**kw):
    c = {"type": "RectTransform"}
    c.update(kw)
    return c


def at(x, y, w, h):
    """A rectangle pinned to the middle of its parent, centred on (x, y)."""
    return {"anchoredPosition": [x, y], "sizeDelta": [w, h]}


def text(name, s, rect, minsize=14, align="MiddleCenter"):
    return {"name": name, "layer": "UI", "components": [
        rt(**rect), {"type": "Text", "text": s, "fontSize": 40, "alignment": align,
                     "bestFit": True, "minFontSize": minsize, "raycastTarget": False}]}


def image(name, picture, rect, color=None, children=None, extra=None, raycast=False):
    img = {"type": "Image", "picture": picture, "raycastTarget": raycast}
    if color:
        img["color"] = color
    o = {"name": name, "layer": "UI", "components": [rt(**rect), img] + (extra or [])}
    if children:
        o["children"] = children
    return o


def binding(handler, picture):
    # every button picture has a pressed twin: the face sunk onto its shadow
    return {"type": "Button", "pressedPicture": picture + "_pressed",
            "onClick": {"target": "#game", "component": "GamePlay", "handler": handler}}


def button(name, picture, rect, handler, icon=None, label=None):
    """A wide button of the in-game and pause panels: its glyph at the left, its label."""
    kids = []
    if icon:
        kids.append(image("Icon", icon, {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                          "anchoredPosition": [44, 2], "sizeDelta": [46, 46]}))
    if label:
        kids.append(text("Label", label, {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                          "sizeDelta": [-90 if icon else -24, -22],
                                          "anchoredPosition": [28 if icon else 0, 2]}))
    return image(name, picture, rect, children=kids, raycast=True,
                 extra=[binding(handler, picture)])


def round_button(name, picture, x, y, handler, caption):
    """A results button: the glyph is drawn into its picture, because the results sequence
    fades in only the button's own image and the texts below it; the caption sits under it."""
    return image(name, picture, at(x, y, 104, 104), raycast=True, extra=[binding(handler, picture)],
                 children=[text("Caption", caption, at(0, -72, 170, 34))])


def panel(name, pid, children, active=False, extra=None):
    return {"name": name, "id": pid, "layer": "UI", "active": active, "components": [
        rt(**FULL),
        {"type": "CanvasGroup", "alpha": 0, "blocksInput": False},
        {"type": "Animation", "clips": ["show_panel", "hide_panel"]}] + (extra or []),
        "children": children}


def ingame_panel():
    pause = button("PauseButton", "button", {"anchorMin": [1, 1], "anchorMax": [1, 1],
                                             "pivot": [1, 1], "anchoredPosition": [-14, -14],
                                             "sizeDelta": [72, 72]}, "PauseButtonEvent")
    # the pause glyph sits centred on its button
    pause["children"] = [image("Icon", "pause", {"sizeDelta": [44, 44]})]
    # while a level plays the keyboard's arrows steer: the focus never stops on this button
    # (P and Escape pause)
    pause["components"][-1]["focusable"] = False
    life = image("LifeFrame", "panel", {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                        "anchoredPosition": [14, -14], "sizeDelta": [190, 64]},
                 color=BANNER_TINT, children=[
                     image("Heart", "heart", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                              "anchoredPosition": [34, 0], "sizeDelta": [44, 44]}),
                     {"name": "LifeText", "layer": "UI", "components": [
                         rt(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-112, -16],
                            anchoredPosition=[22, 0]),
                         {"type": "Text", "text": "100", "fontSize": 40, "alignment": "MiddleRight",
                          "bestFit": True, "minFontSize": 14, "raycastTarget": False},
                         {"type": "LifeBar"}]},
                     text("Percent", "%", {"anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5],
                                           "anchoredPosition": [-10, -2], "sizeDelta": [30, -28]},
                          align="MiddleLeft"),
                 ])
    return panel("IngamePanel", "ingame", [life, pause], active=True)


def pause_panel():
    return panel("PausePanel", "pause", [
        image("Dim", "white", FULL, color="#0a1420a0", raycast=True),
        image("Window", "panel", at(0, 20, 380, 420), color=WINDOW_TINT, children=[
            text("Title", "PAUSED", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                     "anchoredPosition": [0, -26], "sizeDelta": [-60, 70]}),
            button("ResumeButton", "button_green", at(0, 10, 280, 90), "ResumeButtonEvent",
                   icon="play", label="RESUME"),
            button("ExitButton", "button", at(0, -110, 280, 90), "ExitButtonEvent",
                   icon="home", label="EXIT"),
        ]),
    ])


# The result lines, top to bottom: (left icon or None, label child, label, counter child,
# right icon child, left picture, right picture). The two star lines share one big left icon.
ROW_Y = [200, 136, 56, -16, -88]
ROW_H = 58
LINES = [
    ("GOEarnStarsLabel", "EARNED", "GOEarnStarsCount", "GOStarIconR1", "star"),
    ("GOLostStarsLabel", "LOST", "GOLostStarsCount", "GOStarIconR2", "star_lost"),
    ("GOEnemiesLabel", "ENEMIES", "GOEnemiesCount", "GOEnemyIconR", "enemy"),
    ("GOLifeLabel", "LIFE", "GOLifeCount", "GOLifeIconR", "heart"),
    ("GOSpeedLabel", "SPEED", "GOSpeedCount", "GOSpeedIconR", "speed"),
]
LEFT_ICONS = [  # child, picture, centre y, size
    ("GOStarIconL", "star", (ROW_Y[0] + ROW_Y[1]) / 2, 80),
    ("GOEnemyIconL", "enemy", ROW_Y[2], 54),
    ("GOLifeIconL", "heart", ROW_Y[3], 54),
    ("GOSpeedIconL", "speed", ROW_Y[4], 54),
]
ICON_X = -148
LABEL_X, LABEL_W = -30, 140   # left-aligned from x -100; smaller than the counters
COUNT_X, COUNT_W = 95, 112    # right-aligned up to x 151
ICON_R_X = 176


def results_panel(name, pid, title, buttons):
    """A results window: the background and title stay visible from the start; every other
    graphic is a direct child named as the results sequence looks it up."""
    # Only graphics on objects named "Background" or "GOHeader" are left visible when the
    # panel opens, so every piece of the window's frame carries one of those names.
    strips = [image("Background", "row", at(0, (ROW_Y[0] + ROW_Y[1]) / 2, 396,
                                            ROW_Y[0] - ROW_Y[1] + ROW_H), color=ROW_TINT)]
    strips += [image("Background", "row", at(0, y, 396, ROW_H), color=ROW_TINT)
               for y in ROW_Y[2:]]
    ribbon = image("Background", "ribbon", at(0, 288, 412, 90))
    window = image("Background", "panel", at(0, -2, 436, 610), color=WINDOW_TINT,
                   children=strips + [ribbon])
    kids = [window, text("GOHeader", title, at(0, 298, 300, 44))]
    for child, picture, y, size in LEFT_ICONS:
        kids.append(image(child, picture, at(ICON_X, y, size, size)))
    for (label, caption, counter, icon, picture), y in zip(LINES, ROW_Y):
        kids.append(text(label, caption, at(LABEL_X, y, LABEL_W, 32), align="MiddleLeft"))
        kids.append(text(counter, "0", at(COUNT_X, y, COUNT_W, 46), align="MiddleRight"))
        kids.append(image(icon, picture, at(ICON_R_X, y, 36, 36)))
    kids += buttons
    return panel(name, pid, kids)


def loading_panel():
    logo = image("Logo", "logo_aircraft", at(0, -60, 340, 272))
    logo["id"] = "logo"
    return panel("LoadingPanel", "loading", [
        logo,
        text("Title", "THREE FRONTS", at(0, 190, 400, 64)),
        text("Loading", "LOADING...", at(0, -250, 300, 44)),
    ], extra=[{"type": "LoadingMenu", "logoImage": "#logo",
               "logoSprites": ["logo_aircraft", "logo_tank", "logo_boat"]}])


def canvas():
    back_end = panel("BackgroundEnd", "backEnd", [image("Dim", "white", FULL, color="#0a1420c8",
                                                        raycast=True)])
    won = results_panel("LevelCompletedPanel", "won", "LEVEL COMPLETED", [
        round_button("RestartButton", "button_restart", -100, -192, "RestartButtonEvent", "restart"),
        round_button("NextButton", "button_next", 100, -192, "NextLevelButtonEvent", "next"),
    ])
    lost = results_panel("GameOverPanel", "lost", "GAME OVER", [
        round_button("Back2MenuButton", "button_menu", -100, -192, "BackToMenuButtonEvent", "menu"),
        round_button("TryAgainButton", "button_retry", 100, -192, "TryAgainButtonEvent", "try again"),
    ])
    back_load = panel("BackgroundLoading", "backLoading", [
        image("Fill", "white", FULL, color="#0a1420", raycast=True)])
    return {"name": "Canvas", "layer": "UI",
            "components": [CANVAS],
            "children": [ingame_panel(), pause_panel(), back_end, won, lost, back_load,
                         loading_panel()]}


def template():
    sounds = [
        {"name": "ScoreCounter", "id": "tick", "components": [
            {"type": "SoundSource", "sound": "score_tick", "loop": True, "volume": 0.7}]},
        {"name": "ScoreCounterEnd", "id": "tickEnd", "components": [
            {"type": "SoundSource", "sound": "score_end", "volume": 0.8}]},
        {"name": "Click", "id": "click", "components": [{"type": "SoundSource", "sound": "click"}]},
    ]
    return {
        "name": "GamePlay", "id": "game",
        "components": [
            {"type": "GamePlay",
             "pausePanel": "#pause", "ingamePanel": "#ingame", "backgroundEnd": "#backEnd",
             "gameOverPanel": "#lost", "levelCompletedPanel": "#won",
             "backgroundLoading": "#backLoading", "loadingPanel": "#loading",
             "scoreCounterSound": "#tick", "scorecounterEndSound": "#tickEnd",
             "clickSound": "#click"},
            # the level music; a level names its own piece through the override
            {"type": "SoundSource", "sound": "level_theme", "loop": True, "volume": 0.6}],
        "children": [{"name": "Sounds", "children": sounds}, canvas()],
    }


def intro(level):
    """The banner shown while level `level` waits for its first touch. A canvas of its own,
    drawn over the template's, hidden with its contents when play starts."""
    return {"name": "startText", "layer": "UI",
            "components": [CANVAS],
            "children": [{"name": "Banner", "layer": "UI", "components": [rt(**at(0, 60, 400, 150))],
                          "children": [
                image("Back", "panel", FULL, color=BANNER_TINT),
                text("Title", f"LEVEL {level}", {"anchorMin": [0, 0.5], "anchorMax": [1, 1],
                                                 "sizeDelta": [-40, -14], "anchoredPosition": [0, -4]}),
                text("Prompt", "TOUCH TO START", {"anchorMin": [0, 0], "anchorMax": [1, 0.5],
                                                  "sizeDelta": [-60, -22], "anchoredPosition": [0, 10]}),
            ]}]}


def placed(level, gameplay_fields, music="level_theme", obj_id="game"):
    """The entry a level scene lists: the template, the level's own GamePlay fields and music,
    and its intro banner."""
    fields = {"type": "GamePlay"}
    fields.update(gameplay_fields)
    return {"name": "GamePlay", "id": obj_id, "template": TEMPLATE,
            "components": [fields, {"type": "SoundSource", "sound": music}],
            "children": [intro(level)]}


def write(path, data):
    with open(os.path.join(ROOT, path), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write(TEMPLATE, template())
