/*
 * Builds render targets whose sides are at least 1 and whose ids count up from 1.
 */
#include "platform/render/render_target.h"

#include <algorithm>

namespace tf {

std::shared_ptr<RenderTarget> RenderTarget::create(int width, int height, int depthBits) {
    static uint64_t nextId = 1;
    std::shared_ptr<RenderTarget> t(new RenderTarget());
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->depthBits_ = depthBits;
    t->id_ = nextId++;
    return t;
}

bool RenderTarget::isPowerOfTwo() const {
    // Clearing the lowest set bit leaves zero for 8 (8 & 7), but 4 for 6 (6 & 5).
    auto pot = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    return pot(width_) && pot(height_);
}

}  // namespace tf
