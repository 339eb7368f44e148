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

    // Inline: the cull asks it for every renderer and camera.
    bool intersects(const Bounds& box) const {
        for (const vec4& p : planes_) {
            const vec3 corner{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                              p.z >= 0 ? box.max.z : box.min.z};
            if (p.x * corner.x + p.y * corner.y + p.z * corner.z + p.w < 0) return false;
        }
        return true;
    }
    bool contains(vec3 point) const;
    // (a, b, c, d) with a·x + b·y + c·z + d >= 0 inside; normals of unit length.
    const std::array<vec4, 6>& planes() const { return planes_; }

  private:
    std::array<vec4, 6> planes_{};
};

}  // namespace tf
