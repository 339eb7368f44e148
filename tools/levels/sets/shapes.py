"""Small constructors for model parts, so a theme's models read as what they are."""


def _r(v):
    return round(v, 3) if isinstance(v, float) else v


def part(shape, pos=None, color=None, top=None, rot=None, scale=None, mirror=False, **kw):
    p = {"shape": shape}
    p.update({k: ([_r(x) for x in v] if isinstance(v, list) else _r(v)) for k, v in kw.items()})
    if pos is not None:
        p["position"] = [_r(x) for x in pos]
    if rot is not None:
        p["rotation"] = [_r(x) for x in rot]
    if scale is not None:
        p["scale"] = [_r(x) for x in scale] if isinstance(scale, list) else _r(scale)
    if color:
        p["color"] = color
    if top:
        p["topColor"] = top
    if mirror:
        p["mirrorX"] = True
    return p


def box(size, pos=None, color=None, top=None, **kw):
    return part("box", pos, color, top, size=list(size), **kw)


def wedge(size, pos=None, color=None, top=None, **kw):
    return part("wedge", pos, color, top, size=list(size), **kw)


def plane(size, pos=None, color=None, **kw):
    return part("plane", pos, color, size=[size[0], 0, size[1]], **kw)


def cyl(radius, height, pos=None, color=None, top=None, radius_top=None, segments=8, **kw):
    extra = {"radiusTop": radius_top} if radius_top is not None else {}
    return part("cylinder", pos, color, top, radius=radius, height=height, segments=segments,
                **extra, **kw)


def cone(radius, height, pos=None, color=None, top=None, segments=8, **kw):
    return part("cone", pos, color, top, radius=radius, height=height, segments=segments, **kw)


def sphere(radius, pos=None, color=None, top=None, segments=8, rings=5, **kw):
    return part("sphere", pos, color, top, radius=radius, segments=segments, rings=rings, **kw)


def model(name, pos=None, **kw):
    return part("model", pos, model=name, **kw)


def M(comment, parts, shading=None):
    m = {"comment": comment}
    if shading:
        m["shading"] = shading
    m["parts"] = parts
    return m
