#include "platform/ui/ui_frame.h"

#include <vector>

#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace tf {

namespace {

const Canvas* ownCanvas(const Object& o) {
    const Canvas* c = o.getComponent<Canvas>();
    return c && c->enabled() ? c : nullptr;
}

}  // namespace

Rect UiFrame::canvasRect() const {
    const vec2 a = toCanvas({rect.x, rect.y});
    const vec2 b = toCanvas({rect.x + rect.width, rect.y + rect.height});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

Rect UiFrame::screenRect() const {
    return screenRect(canvas ? canvas->scaleFactor() : 1.0f);
}

Rect UiFrame::screenRect(float k) const {
    const Rect r = canvasRect();
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}

UiFrame canvasFrame(const Canvas& canvas) {
    UiFrame f;
    f.canvas = &canvas;
    const vec2 s = canvas.size();
    f.rect = {0, 0, s.x, s.y};
    f.pivot = s * 0.5f;
    return f;
}

UiFrame childFrame(const UiFrame& parent, const Object& child) {
    UiFrame f;
    f.canvas = parent.canvas;
    const RectTransform* rt = child.getComponent<RectTransform>();
    if (rt) {
        f.rect = rt->layoutRect(parent.rect);
        f.pivot = rt->pivotPoint(parent.rect);
    } else {
        // An object without a layout of its own fills its parent's rectangle.
        f.rect = parent.rect;
        f.pivot = parent.rect.center();
    }
    const vec3 s3 = child.transform().localScale();
    const vec2 k{s3.x, s3.y};
    // Scale about the pivot: p -> pivot + k (p - pivot), then the parent's map.
    f.scale = parent.scale * k;
    f.offset = parent.offset + parent.scale * (f.pivot - k * f.pivot);
    // Most widgets never turn; Euler angles cost trigonometry.
    const quat q = child.transform().localRotation();
    f.rotation = parent.rotation;
    if (q != quat(1, 0, 0, 0)) {
        float z = child.transform().localEulerAngles().z;
        if (z > 180) z -= 360;
        f.rotation += z;
    }
    return f;
}

const Canvas* canvasOf(const Object& object) {
    const Canvas* found = nullptr;
    for (const Object* o = &object; o; o = o->parent())
        if (const Canvas* c = ownCanvas(*o)) found = c;
    return found;
}

UiFrame frameOf(const Object& object) {
    // The chain from the outermost canvas down to the object; inner canvases lay out as
    // plain elements.
    std::vector<const Object*> chain;
    const Object* root = nullptr;
    for (const Object* o = &object; o; o = o->parent()) {
        chain.push_back(o);
        if (ownCanvas(*o)) root = o;
    }
    if (!root) return {};
    while (chain.back() != root) chain.pop_back();
    UiFrame f = canvasFrame(*ownCanvas(*root));
    for (size_t i = chain.size() - 1; i-- > 0;) f = childFrame(f, *chain[i]);
    return f;
}

}  // namespace tf
