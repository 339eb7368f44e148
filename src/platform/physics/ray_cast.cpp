/*
 * Finds where a unit-length ray first enters a box or a rounded shape, and the outward normal at
 * that point. `rayCast` rejects an origin strictly inside the shape before it picks the routine by
 * kind, so both routines start from an origin on or outside the surface. Distances come out in
 * world units because the direction has length one. No state is kept between calls.
 */
#include "platform/physics/ray_cast.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/closest_point.h"
#include "platform/physics/shape.h"

namespace tf {

namespace {

constexpr float kTiny = 1e-12f;

// The entry of a ray from outside a sphere.
std::optional<float> enterSphere(vec3 c, float r, vec3 o, vec3 d) {
    // Solves t² + 2bt + cc = 0 for the smaller root. Centre 0, radius 1, origin z = -3, direction
    // +z: b = -3, cc = 8, disc = 1, so t = 2.
    const vec3 m = o - c;
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - r * r;
    // Outside and heading away: both roots would lie behind the origin.
    if (cc > 0 && b > 0) return std::nullopt;
    const float disc = b * b - cc;
    if (disc < 0) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t < 0) return std::nullopt;
    return t;
}

std::optional<ShapeHit> rayRounded(const Shape& s, vec3 o, vec3 d, float maxDistance) {
    std::optional<ShapeHit> best;
    auto offer = [&](float t, vec3 normal) {
        if (t <= maxDistance && (!best || t < best->distance)) best = ShapeHit{t, normal};
    };
    for (vec3 c : {s.p0, s.p1})
        if (auto t = enterSphere(c, s.radius, o, d)) offer(*t, glm::normalize(o + d * *t - c));
    const vec3 axisV = s.p1 - s.p0;
    const float len2 = glm::dot(axisV, axisV);
    if (len2 > kTiny) {
        // The side of the cylinder between the end caps.
        const float len = std::sqrt(len2);
        const vec3 a = axisV / len;
        const vec3 m = o - s.p0;
        // Removing the parts along the axis leaves a ray against a circle in the plane across it.
        // A near zero means a ray parallel to the axis, which can only enter through an end
        // sphere.
        const vec3 mp = m - a * glm::dot(m, a);
        const vec3 dp = d - a * glm::dot(d, a);
        const float A = glm::dot(dp, dp), B = glm::dot(mp, dp);
        const float C = glm::dot(mp, mp) - s.radius * s.radius;
        const float disc = B * B - A * C;
        if (A > kTiny && disc >= 0) {
            const float t = (-B - std::sqrt(disc)) / A;
            const float along = glm::dot(m + d * t, a);
            if (t >= 0 && along >= 0 && along <= len) offer(t, (mp + dp * t) / s.radius);
        }
    }
    if (best) best->normal = glm::normalize(best->normal);
    return best;
}

std::optional<ShapeHit> rayBox(const Shape& s, vec3 o, vec3 d, float maxDistance) {
    const vec3 lo = s.toLocal(o);
    const vec3 ld{glm::dot(d, s.axis[0]), glm::dot(d, s.axis[1]), glm::dot(d, s.axis[2])};
    // Starting `tmax` at the ray's limit makes a box beyond it fail the `tmin > tmax` test. With
    // half extent 1, local origin x = -3 and direction +x, the slab spans 2 to 4, and the normal
    // is minus the x axis.
    float tmin = -INFINITY, tmax = maxDistance;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(ld[i]) < kTiny) {
            if (std::abs(lo[i]) > s.half[i]) return std::nullopt;
            continue;
        }
        float t1 = (-s.half[i] - lo[i]) / ld[i], t2 = (s.half[i] - lo[i]) / ld[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            enterAxis = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    if (enterAxis < 0 || tmin < 0) return std::nullopt;  // the origin is inside
    return ShapeHit{tmin, s.axis[enterAxis] * (ld[enterAxis] > 0 ? -1.0f : 1.0f)};
}

}  // namespace

bool containsPoint(const Shape& s, vec3 p) {
    if (s.isBox()) {
        const vec3 l = glm::abs(s.toLocal(p));
        return l.x < s.half.x && l.y < s.half.y && l.z < s.half.z;
    }
    const vec3 d = p - closestPointOnSegment(s.p0, s.p1, p);
    return glm::dot(d, d) < s.radius * s.radius;
}

std::optional<ShapeHit> rayCast(const Shape& s, vec3 origin, vec3 direction, float maxDistance) {
    if (containsPoint(s, origin)) return std::nullopt;
    return s.isBox() ? rayBox(s, origin, direction, maxDistance)
                     : rayRounded(s, origin, direction, maxDistance);
}

}  // namespace tf
