"""Scenery sets: the models each kind of place is built from, by theme. Every module holds a
`MODELS` table (model name → model), written to `assets/models/` by the build."""
from sets import (archipelago, battlefield, coast, desert, dunes, farmland, fleet, harbour,
                  mountain_pass, mountains, river_valley, ruins, sea, storm, winter)

THEMES = [farmland, coast, mountains, desert, winter, battlefield, sea, river_valley,
          mountain_pass, dunes, ruins, archipelago, storm, harbour, fleet]


def models():
    out = {}
    for theme in THEMES:
        for name, model in theme.MODELS.items():
            if name in out:
                raise ValueError(f"model {name} is defined twice")
            out[name] = model
    return out
