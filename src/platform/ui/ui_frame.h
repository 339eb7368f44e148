// The resolved placement of interface elements: the rectangle an element lays its children
// out in, and the map from that layout space to canvas units, which carries the scales of
// the element and its ancestors.
//
// Resolution walks from the canvas down. Callers that visit a whole canvas (drawing, touch
// tests) pass each parent's frame to its children, one step per object; single lookups walk
// the parent chain first. Nothing is cached: the layouts change every frame while clips and
// tweens run, and the trees are shallow.
#pragma once

#include "platform/math/math.h"

namespace tf {

class Canvas;
class Object;

struct UiFrame {
    const Canvas* canvas = nullptr;  // none: the object is not under a canvas
    Rect rect;                       // own layout rectangle, in the parent's layout space
    vec2 offset{0};                  // layout space of this element -> canvas units
    vec2 scale{1};
    vec2 pivot{0};       // pivot point, in the parent's layout space
    float rotation = 0;  // degrees about the screen normal, summed up the chain

    vec2 toCanvas(vec2 p) const { return offset + scale * p; }
    Rect canvasRect() const;
    Rect screenRect() const;
    // The same, with the canvas's pixels per unit already known: a walk over a whole canvas
    // works the factor out once.
    Rect screenRect(float scaleFactor) const;
    // The pivot in canvas units (the pivot is fixed under the element's own scale, so the
    // parent's map gives the same point).
    vec2 canvasPivot() const { return offset + scale * pivot; }
};

// The frame of a canvas object itself.
UiFrame canvasFrame(const Canvas& canvas);
// One step down: the frame of `child`, given its parent's.
UiFrame childFrame(const UiFrame& parent, const Object& child);
// The frame of any object, by walking up to its canvas.
UiFrame frameOf(const Object& object);
// The nearest canvas at or above an object (the outermost one counts as the root).
const Canvas* canvasOf(const Object& object);

}  // namespace tf
