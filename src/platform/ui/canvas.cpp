#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/data/fields.h"

namespace tf {

void Canvas::describe(Fields& f) {
    f.pub("referenceResolution", referenceResolution);
    f.pub("matchWidthOrHeight", matchWidthOrHeight);
    f.pub("sortOrder", sortOrder);
}

vec2 Canvas::screenSize() const {
    if (const HostServices* h = world().host())
        if (h->screenWidth() > 0 && h->screenHeight() > 0)
            return {float(h->screenWidth()), float(h->screenHeight())};
    return kReferenceResolution;
}

float Canvas::scaleFactor() const {
    const vec2 screen = screenSize();
    const vec2 ref = referenceResolution;
    if (ref.x <= 0 || ref.y <= 0) return 1;
    const float m = clamp01(matchWidthOrHeight);
    const float logW = std::log2(screen.x / ref.x);
    const float logH = std::log2(screen.y / ref.y);
    return std::exp2(logW + (logH - logW) * m);
}

vec2 Canvas::size() const {
    return screenSize() / scaleFactor();
}

}  // namespace tf
