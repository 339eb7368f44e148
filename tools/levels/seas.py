"""The water of a sea level: the reflecting sea and its plain stand-in for the lower quality
steps (`docs/water.md`). The level controller names the plain one (`"waterSimple":
"#plainWater"` among the `gameplay` fields) and shows it instead of "Water" at quality 0 and 1.

`water` in a description: `position` [x, y, z] of the surface's centre and `scale` [x, 1, z]
(the templates' quad is 10 × 10 units). The seabed is the ground's tiles, lowered under the
sea by a band (`[x0, x1, colour, y]`), so the water shows deep and foams only where shores,
islets and hulls meet it. A sea of its own look names its own materials, `material` for the
reflecting surface and `simple_material` for the plain one (a storm's high, dark waves); without
them the surfaces keep the templates' `water` and `water_simple`.
"""


def named_sun(sun):
    return {"name": sun["name"], "id": "sun", "rotation": sun["rotation"],
            "components": sun["components"]}


def water(desc):
    glints = [{"type": "WaterSpecular", "directionalLight": "#sun"}]

    def look(key):
        # the copy's renderer takes the level's material; the template's stays as it is
        if key not in desc:
            return glints
        return [{"type": "MeshRenderer", "material": desc[key]}] + glints

    return [
        {"name": "Water", "template": "templates/water.json", "position": desc["position"],
         "scale": desc["scale"], "components": look("material")},
        {"name": "WaterSimple", "id": "plainWater", "template": "templates/water_simple.json",
         "position": desc["position"], "scale": desc["scale"],
         "components": look("simple_material")},
    ]
