// The six planes of a view volume, taken from a view-projection matrix (any: perspective,
// orthographic, oblique), pointing inwards. Boxes are tested with the corner that lies
// furthest along each plane's normal: one dot product per plane, with no false negatives and
// a few false positives near the volume's edges, which culling can afford.
#pragma once

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/math/math.h"

namespace tf {

class Frustum {
  public:
    Frustum() = default;
    explicit Frustum(const mat4& viewProjection);

    // Inline: the cull asks it for every renderer and camera. Where the processor has them,
    // four planes are tested at once; each lane does what the loop does for its plane, the same
    // corner, products and sums in the same order, so the answer is the loop's (a NaN fails
    // no plane either way). The two spare lanes are planes of zeros, which every box passes.
    bool intersects(const Bounds& box) const {
#if defined(__SSE2__)
        const __m128 zero = _mm_setzero_ps();
        for (int k = 0; k < 8; k += 4) {
            const __m128 a = _mm_load_ps(a_ + k), b = _mm_load_ps(b_ + k);
            const __m128 c = _mm_load_ps(c_ + k), d = _mm_load_ps(d_ + k);
            const __m128 x = pick(_mm_cmpge_ps(a, zero), box.max.x, box.min.x);
            const __m128 y = pick(_mm_cmpge_ps(b, zero), box.max.y, box.min.y);
            const __m128 z = pick(_mm_cmpge_ps(c, zero), box.max.z, box.min.z);
            const __m128 v = _mm_add_ps(
                _mm_add_ps(_mm_add_ps(_mm_mul_ps(a, x), _mm_mul_ps(b, y)), _mm_mul_ps(c, z)), d);
            if (_mm_movemask_ps(_mm_cmplt_ps(v, zero)) != 0) return false;
        }
        return true;
#else
        for (const vec4& p : planes_) {
            const vec3 corner{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                              p.z >= 0 ? box.max.z : box.min.z};
            if (p.x * corner.x + p.y * corner.y + p.z * corner.z + p.w < 0) return false;
        }
        return true;
#endif
    }
    bool contains(vec3 point) const;
    // (a, b, c, d) with a·x + b·y + c·z + d >= 0 inside; normals of unit length.
    const std::array<vec4, 6>& planes() const {
        return planes_;
    }

  private:
#if defined(__SSE2__)
    static __m128 pick(__m128 mask, float ifSet, float otherwise) {
        return _mm_or_ps(_mm_and_ps(mask, _mm_set1_ps(ifSet)),
                         _mm_andnot_ps(mask, _mm_set1_ps(otherwise)));
    }
#endif

    std::array<vec4, 6> planes_{};
    // The planes' a, b, c and d, plane by plane, two spare planes of zeros at the end.
    alignas(16) float a_[8]{}, b_[8]{}, c_[8]{}, d_[8]{};
};

}  // namespace tf
