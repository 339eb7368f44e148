// Where an interface element sits inside its parent's rectangle.
//
// The parent's rectangle is the canvas for a top element, or the rectangle of the nearest
// ancestor that has one. Anchors are fractions of the parent's rectangle (0,0 its lower left,
// 1,1 its upper right): equal anchors pin the element to one point, spread anchors stretch it.
// The element's own rectangle is the anchor span plus `sizeDelta`, and its pivot (a fraction
// of its own rectangle) lies `anchoredPosition` away from the anchor point that the pivot
// fraction picks between the two anchors. So the same numbers keep an element in place
// relative to an edge or a corner whatever the screen's shape.
//
// Scale and rotation are the object's Transform: scale applies about the pivot and carries
// to the children, so a clip or a tween that scales a panel scales what is on it. Rotation is
// drawn about the pivot but does not turn the children or the touch area; the game only spins
// single pictures.
#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace tf {

class RectTransform : public Component {
  public:
    vec2 anchorMin{0.5f, 0.5f};
    vec2 anchorMax{0.5f, 0.5f};
    vec2 pivot{0.5f, 0.5f};
    vec2 anchoredPosition{0, 0};
    vec2 sizeDelta{100, 100};

    void describe(Fields& f) override;

    // The rectangle and pivot point inside a parent rectangle, before any scale.
    Rect layoutRect(const Rect& parent) const;
    vec2 pivotPoint(const Rect& parent) const;

    // The pivot in canvas units (origin at the canvas's lower left, scales of the ancestors
    // applied): where an effect is placed to sit on this element. Setting it moves the
    // element by changing its anchored position.
    vec2 canvasPosition() const;
    void setCanvasPosition(vec2 p);
    // The rectangle in canvas units and in screen pixels; empty when not under a canvas.
    Rect canvasRect() const;
    Rect screenRect() const;
};

}  // namespace tf
