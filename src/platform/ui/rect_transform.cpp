/*
 * Turns anchors, pivot and size offset into rectangles, and resolves them to canvas or screen
 * space through the frame that frameOf builds from the parent chain. layoutRect builds on
 * pivotPoint, and both work in the parent's unscaled layout space.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/object.h"
#include "platform/data/fields.h"
#include "platform/ui/ui_frame.h"

namespace tf {

void RectTransform::describe(Fields& f) {
    f.pub("anchorMin", anchorMin);
    f.pub("anchorMax", anchorMax);
    f.pub("pivot", pivot);
    f.pub("anchoredPosition", anchoredPosition);
    f.pub("sizeDelta", sizeDelta);
}

vec2 RectTransform::pivotPoint(const Rect& parent) const {
    const vec2 origin{parent.x, parent.y};
    const vec2 size{parent.width, parent.height};
    const vec2 lo = origin + anchorMin * size;
    const vec2 hi = origin + anchorMax * size;
    return lo + (hi - lo) * pivot + anchoredPosition;
}

Rect RectTransform::layoutRect(const Rect& parent) const {
    const vec2 size = (anchorMax - anchorMin) * vec2(parent.width, parent.height) + sizeDelta;
    const vec2 p = pivotPoint(parent);
    // A parent 200 wide at x 0, anchors 0 and 1, pivot 0.5, sizeDelta -20 and no anchored offset
    // give width 180, pivot 100 and left edge 10.
    return {p.x - pivot.x * size.x, p.y - pivot.y * size.y, size.x, size.y};
}

vec2 RectTransform::canvasPosition() const {
    return frameOf(object()).canvasPivot();
}

void RectTransform::setCanvasPosition(vec2 p) {
    const Object* parent = object().parent();
    if (!parent) return;
    const UiFrame pf = frameOf(*parent);
    // A zero scale would divide by zero below, so the element stays put.
    if (!pf.canvas || pf.scale.x == 0 || pf.scale.y == 0) return;
    // Back into the parent's layout space, then relative to the anchor point.
    const vec2 local = (p - pf.offset) / pf.scale;
    // pivotPoint adds anchoredPosition as a plain term, so adding the remaining difference lands
    // the pivot on p.
    anchoredPosition += local - pivotPoint(pf.rect);
}

Rect RectTransform::canvasRect() const {
    const UiFrame f = frameOf(object());
    return f.canvas ? f.canvasRect() : Rect{};
}

Rect RectTransform::screenRect() const {
    const UiFrame f = frameOf(object());
    return f.canvas ? f.screenRect() : Rect{};
}

}  // namespace tf
