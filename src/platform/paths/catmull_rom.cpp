#include "platform/paths/catmull_rom.h"

#include <algorithm>
#include <cmath>

namespace tf {

namespace {

// A knot interval: the square root of the chord. A neighbour that coincides with its point
// (a phantom end point can) gets a tiny interval rather than a division by zero.
float knot(vec3 from, vec3 to) {
    return std::max(std::sqrt(glm::length(to - from)), 1e-4f);
}

}  // namespace

CatmullRomSegment CatmullRomSegment::through(vec3 p0, vec3 p1, vec3 p2, vec3 p3) {
    const float t0 = knot(p0, p1), t1 = knot(p1, p2), t2 = knot(p2, p3);
    // Tangents at p1 and p2 over the knot spacing, rescaled to the segment's own [0, 1].
    vec3 m1 = (p1 - p0) / t0 - (p2 - p0) / (t0 + t1) + (p2 - p1) / t1;
    vec3 m2 = (p2 - p1) / t1 - (p3 - p1) / (t1 + t2) + (p3 - p2) / t2;
    m1 *= t1;
    m2 *= t1;
    CatmullRomSegment s;
    s.a = p1;
    s.b = m1;
    s.c = -3.0f * p1 + 3.0f * p2 - 2.0f * m1 - m2;
    s.d = 2.0f * p1 - 2.0f * p2 + m1 + m2;
    return s;
}

}  // namespace tf
