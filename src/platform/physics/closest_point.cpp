/*
 * Finds closest points between segments, points and boxes. Segment pairs and points are solved
 * directly with clamped projections, while segment against box is searched numerically, with
 * distanceSquaredToBox as the function to minimise. Inputs of near-zero length are treated as
 * points first, which keeps the divisions defined.
 */
#include "platform/physics/closest_point.h"

#include <algorithm>

namespace tf {

namespace {
// Compared with squared lengths, so a segment shorter than about 1e-6 counts as a point.
constexpr float kTiny = 1e-12f;
}

void closestPointsOnSegments(vec3 p0, vec3 p1, vec3 q0, vec3 q1, vec3& onP, vec3& onQ) {
    const vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) {
        s = t = 0;
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments bring denom to about zero; s = 0 is then as good a start as
            // another, and t follows from it.
            s = denom > kTiny * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the point on Q, so s is solved again for that end. With P from
            // (0,0,0) to (10,0,0) and Q from (4,3,0) to (4,8,0), t comes out as -0.6, becomes 0,
            // and s is 40 / 100 = 0.4.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    onP = p0 + d1 * s;
    onQ = q0 + d2 * t;
}

vec3 closestPointOnSegment(vec3 a, vec3 b, vec3 p) {
    const vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 <= kTiny) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// The box is centred on the origin and axis-aligned, so p must be in its frame. A point inside
// gives 0.
float distanceSquaredToBox(vec3 p, vec3 half) {
    const vec3 d = p - glm::clamp(p, -half, half);
    return glm::dot(d, d);
}

vec3 closestPointOfSegmentToBox(vec3 a, vec3 b, vec3 half, float& distanceSquared) {
    // The distance from a point of the segment to the box is convex along the segment, so a
    // golden-section search finds its minimum without the case analysis of an exact solver;
    // 40 rounds narrow the parameter to 1e-8 of the segment's length.
    const vec3 ab = b - a;
    if (glm::dot(ab, ab) <= kTiny) {
        distanceSquared = distanceSquaredToBox(a, half);
        return a;
    }
    constexpr float kGolden = 0.6180339887f;
    float lo = 0, hi = 1;
    // The golden ratio lets one probe be reused each round: after hi drops to 0.618, the old x1 at
    // 0.382 is the new x2, so only one distance is computed.
    float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    float f1 = distanceSquaredToBox(a + ab * x1, half),
          f2 = distanceSquaredToBox(a + ab * x2, half);
    for (int i = 0; i < 40; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = distanceSquaredToBox(a + ab * x1, half);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = distanceSquaredToBox(a + ab * x2, half);
        }
    }
    // The ends are candidates too: the search never evaluates them exactly.
    float best = 0.5f * (lo + hi);
    float bestD = distanceSquaredToBox(a + ab * best, half);
    for (float t : {0.0f, 1.0f}) {
        const float d = distanceSquaredToBox(a + ab * t, half);
        if (d < bestD) {
            bestD = d;
            best = t;
        }
    }
    distanceSquared = bestD;
    return a + ab * best;
}

}  // namespace tf
