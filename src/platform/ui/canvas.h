// The root of a tree of interface elements, drawn over the 3D view in screen space.
//
// Layouts are authored for a reference screen of 480×800. On another screen the canvas is
// scaled by one factor, a blend (in log space, so halving and doubling weigh the same) of the
// width ratio and the height ratio chosen by `matchWidthOrHeight` (0: width, 1: height); the
// canvas then spans the screen in canvas units of screen / factor. Canvases draw in order of
// `sortOrder`, then in scene order.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace tf {

class Canvas : public Component {
  public:
    static constexpr vec2 kReferenceResolution{480, 800};

    vec2 referenceResolution = kReferenceResolution;
    float matchWidthOrHeight = 0.5f;
    // Keeps the whole reference screen on screen: the factor is then the smaller of the width
    // and height ratios (the blend always lies between the two), so a layout that fits the
    // reference fits any shape. Off: the blend alone, which may push fixed-size panels over
    // the edges of a screen of another shape.
    bool fitReference = true;
    int sortOrder = 0;

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    // Screen pixels: the host's screen, or the reference size when there is no host.
    vec2 screenSize() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas in canvas units.
    vec2 size() const;
};

// The enabled canvases on active objects of a world, in draw order. Canvases keep themselves
// on a list while enabled, so finding them costs nothing per scene object: a held finger asks
// every frame.
std::vector<Canvas*> activeCanvases(World& world);

}  // namespace tf
