// Four boxes of the broadphase side by side, and a ray's test against all four at once.
//
// A ray walk down the binary tree pops a node per box it tests, and whether each box is met is
// close to random, so nearly every pop costs a mispredicted branch. A node of four children's
// boxes, laid out axis by axis, is tested with the same few vector operations whatever the ray,
// and a path down the tree is half as long. The test works out every lane exactly as the binary
// walk's scalar test does (the same subtractions, products, minima and maxima in the same order),
// so a box is met or not, and where, to the bit.
#pragma once

#include <cstdint>

#include "platform/math/math.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tf {

struct WideNode {
    alignas(16) float lo[3][4];  // the boxes' minima, axis by axis
    alignas(16) float hi[3][4];  // and maxima
    int child[4];                // >= 0: a wide node; < 0: a leaf, whose user is ~child
    int count = 0;               // lanes in use, from the first
};

// A ray as the four-lane test reads it: its origin and the inverse of its direction.
struct WideRay {
    vec3 origin;
    vec3 inv;  // unused along the axes the ray runs along
};

// The lanes whose boxes the ray meets within maxT (bit i for lane i), and for each where it is
// inside the box, from enter[i] to leave[i] (clipped to maxT). Bit i of Parallel: the ray runs
// along axis i. Per lane, the same answer as the binary walk's test of one box; this form is the
// one for hosts without vector operations (the browser build), and the measure of the other.
template <int Parallel>
inline uint32_t rayLanesPortable(const WideNode& n, const WideRay& ray, float maxT, float* enter,
                                 float* leave) {
    uint32_t met = 0;
    for (int lane = 0; lane < 4; ++lane) {
        int outside = 0;
        for (int i = 0; i < 3; ++i)
            if (Parallel >> i & 1)
                outside |= int(ray.origin[i] < n.lo[i][lane]) | int(ray.origin[i] > n.hi[i][lane]);
        float tmin = 0, tmax = maxT;
        for (int i = 0; i < 3; ++i) {
            if (Parallel >> i & 1) continue;
            const float t1 = (n.lo[i][lane] - ray.origin[i]) * ray.inv[i];
            const float t2 = (n.hi[i][lane] - ray.origin[i]) * ray.inv[i];
            const float tn = t2 < t1 ? t2 : t1, tf = t1 > t2 ? t1 : t2;
            tmin = tn > tmin ? tn : tmin;
            tmax = tf < tmax ? tf : tmax;
        }
        enter[lane] = tmin;
        leave[lane] = tmax;
        met |= uint32_t(!outside && tmin <= tmax) << lane;
    }
    return met & ((1u << n.count) - 1);
}

// The same, four lanes at once where the host has vector operations.
template <int Parallel>
inline uint32_t rayLanes(const WideNode& n, const WideRay& ray, float maxT, float* enter,
                         float* leave) {
#if defined(__SSE2__)
    // _mm_min_ps(a, b) is a < b ? a : b and _mm_max_ps(a, b) is a > b ? a : b: the portable
    // test's own forms, NaNs included.
    __m128 outside = _mm_setzero_ps();
    for (int i = 0; i < 3; ++i) {
        if (!(Parallel >> i & 1)) continue;
        const __m128 o = _mm_set1_ps(ray.origin[i]);
        outside = _mm_or_ps(outside, _mm_or_ps(_mm_cmplt_ps(o, _mm_load_ps(n.lo[i])),
                                               _mm_cmpgt_ps(o, _mm_load_ps(n.hi[i]))));
    }
    __m128 tmin = _mm_setzero_ps(), tmax = _mm_set1_ps(maxT);
    for (int i = 0; i < 3; ++i) {
        if (Parallel >> i & 1) continue;
        const __m128 o = _mm_set1_ps(ray.origin[i]), inv = _mm_set1_ps(ray.inv[i]);
        const __m128 t1 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.lo[i]), o), inv);
        const __m128 t2 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(n.hi[i]), o), inv);
        tmin = _mm_max_ps(_mm_min_ps(t2, t1), tmin);
        tmax = _mm_min_ps(_mm_max_ps(t1, t2), tmax);
    }
    _mm_storeu_ps(enter, tmin);
    _mm_storeu_ps(leave, tmax);
    const uint32_t met =
        uint32_t(_mm_movemask_ps(_mm_andnot_ps(outside, _mm_cmple_ps(tmin, tmax))));
    return met & ((1u << n.count) - 1);
#else
    return rayLanesPortable<Parallel>(n, ray, maxT, enter, leave);
#endif
}

}  // namespace tf
