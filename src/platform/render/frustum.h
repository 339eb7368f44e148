// The six planes of a view volume, taken from a view-projection matrix (any: perspective,
// orthographic, oblique), pointing inwards. Boxes are tested with the corner that lies
// furthest along each plane's normal: one dot product per plane, with no false negatives and
// a few false positives near the volume's edges, which culling can afford.
#pragma once

#include <array>

#include "platform/math/math.h"

namespace tf {

class Frustum {
  public:
    Frustum() = default;
    explicit Frustum(const mat4& viewProjection);

    bool intersects(const Bounds& box) const;
    bool contains(vec3 point) const;
    // (a, b, c, d) with a·x + b·y + c·z + d >= 0 inside; normals of unit length.
    const std::array<vec4, 6>& planes() const { return planes_; }

  private:
    std::array<vec4, 6> planes_{};
};

}  // namespace tf
