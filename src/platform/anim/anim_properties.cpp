/*
 * Reads and writes an object's opacity and position through the component that governs them, with
 * a fallback for objects that lack it.
 */
#include "platform/anim/anim_properties.h"

#include "platform/core/object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace tf {

float readAlpha(const Object& o) {
    if (const CanvasGroup* g = o.getComponent<CanvasGroup>()) return g->alpha;
    // Only one graphic is read, while writeAlpha() sets them all, so graphics with different
    // alphas become equal after a write.
    if (const Graphic* g = o.getComponent<Graphic>()) return g->alpha();
    return 1;
}

void writeAlpha(Object& o, float alpha) {
    if (CanvasGroup* g = o.getComponent<CanvasGroup>()) {
        g->alpha = alpha;
        return;
    }
    for (Graphic* g : o.getComponents<Graphic>()) g->setAlpha(alpha);
}

vec2 readAnchored(const Object& o) {
    if (const RectTransform* rt = o.getComponent<RectTransform>()) return rt->anchoredPosition;
    const vec3 p = o.transform().localPosition();
    return {p.x, p.y};
}

void writeAnchored(Object& o, vec2 p) {
    if (RectTransform* rt = o.getComponent<RectTransform>()) {
        rt->anchoredPosition = p;
        return;
    }
    // The caller gives only x and y, so the old z is carried over: an object at depth 5 stays at
    // 5.
    const vec3 old = o.transform().localPosition();
    o.transform().setLocalPosition({p.x, p.y, old.z});
}

}  // namespace tf
