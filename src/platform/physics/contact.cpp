#include "platform/physics/contact.h"

#include <cmath>

#include "platform/physics/closest_point.h"
#include "platform/physics/shape.h"

namespace tf {

namespace {

constexpr float kContactTiny = 1e-12f;
// A cross-product axis must beat the best face axis by this much to be chosen: near-parallel
// edges give noisy axes, and a face normal is the steadier way out.
constexpr float kEdgeBias = 1e-4f;

// Any unit vector perpendicular to `v` (or up when v is zero): the way out of a pair whose
// cores coincide exactly, where no direction is better than another.
vec3 anyPerpendicular(vec3 v) {
    if (glm::dot(v, v) <= kContactTiny) return kUp;
    const vec3 c =
        std::abs(v.y) < 0.9f * glm::length(v) ? glm::cross(v, kUp) : glm::cross(v, kRight);
    return glm::normalize(c);
}

std::optional<Contact> roundedRounded(const Shape& a, const Shape& b, float margin) {
    vec3 ca, cb;
    closestPointsOnSegments(a.p0, a.p1, b.p0, b.p1, ca, cb);
    const vec3 d = ca - cb;
    const float dist2 = glm::dot(d, d);
    const float reach = a.radius + b.radius + margin;
    if (dist2 > reach * reach) return std::nullopt;
    const float dist = std::sqrt(dist2);
    Contact c;
    c.depth = a.radius + b.radius - dist;
    c.normal = dist > 1e-6f ? d / dist : anyPerpendicular(a.p1 - a.p0);
    return c;
}

// `a` rounded, `b` a box; the normal points from the box to the rounded shape.
std::optional<Contact> roundedBox(const Shape& a, const Shape& b, float margin) {
    const vec3 p0 = b.toLocal(a.p0), p1 = b.toLocal(a.p1);
    float dist2 = 0;
    const vec3 s = closestPointOfSegmentToBox(p0, p1, b.half, dist2);
    const float reach = a.radius + margin;
    if (dist2 > reach * reach) return std::nullopt;
    if (dist2 > 1e-10f) {
        const vec3 q = glm::clamp(s, -b.half, b.half);
        const vec3 d = s - q;
        const float dist = std::sqrt(dist2);
        Contact c;
        c.depth = a.radius - dist;
        c.normal = glm::normalize(b.axis[0] * d.x + b.axis[1] * d.y + b.axis[2] * d.z);
        return c;
    }
    // The core meets the box: part them along the axis of least overlap.
    const vec3 mid = (p0 + p1) * 0.5f, h = (p1 - p0) * 0.5f;
    float best = INFINITY;
    vec3 bestAxis(0, 1, 0);
    auto tryAxis = [&](vec3 n, float bias) {
        const float boxReach =
            b.half.x * std::abs(n.x) + b.half.y * std::abs(n.y) + b.half.z * std::abs(n.z);
        const float overlap =
            boxReach + std::abs(glm::dot(h, n)) + a.radius - std::abs(glm::dot(mid, n));
        if (overlap + bias < best) {
            best = overlap;
            bestAxis = glm::dot(mid, n) >= 0 ? n : -n;
        }
    };
    tryAxis(kRight, 0);
    tryAxis(kUp, 0);
    tryAxis(kForward, 0);
    if (glm::dot(h, h) > kContactTiny) {
        const vec3 u = glm::normalize(h);
        for (vec3 e : {kRight, kUp, kForward}) {
            const vec3 n = glm::cross(u, e);
            const float len = glm::length(n);
            if (len > 1e-3f) tryAxis(n / len, kEdgeBias);
        }
    }
    Contact c;
    c.depth = best;
    c.normal = b.axis[0] * bestAxis.x + b.axis[1] * bestAxis.y + b.axis[2] * bestAxis.z;
    return c;
}

std::optional<Contact> boxBox(const Shape& a, const Shape& b, float margin) {
    const vec3 d = a.center - b.center;
    float best = INFINITY;
    vec3 bestAxis(0, 1, 0);
    bool separated = false;
    auto tryAxis = [&](vec3 n, float bias) {
        float reach = 0;
        for (int i = 0; i < 3; ++i)
            reach += a.half[i] * std::abs(glm::dot(a.axis[i], n)) +
                     b.half[i] * std::abs(glm::dot(b.axis[i], n));
        const float along = glm::dot(d, n);
        const float overlap = reach - std::abs(along);
        if (overlap < -margin) separated = true;
        if (overlap + bias < best) {
            best = overlap;
            bestAxis = along >= 0 ? n : -n;
        }
    };
    for (int i = 0; i < 3 && !separated; ++i) tryAxis(a.axis[i], 0);
    for (int i = 0; i < 3 && !separated; ++i) tryAxis(b.axis[i], 0);
    for (int i = 0; i < 3 && !separated; ++i)
        for (int j = 0; j < 3 && !separated; ++j) {
            const vec3 n = glm::cross(a.axis[i], b.axis[j]);
            const float len = glm::length(n);
            if (len > 1e-3f) tryAxis(n / len, kEdgeBias);
        }
    if (separated) return std::nullopt;
    return Contact{bestAxis, best};
}

}  // namespace

std::optional<Contact> collide(const Shape& a, const Shape& b, float margin) {
    if (!a.isBox() && !b.isBox()) return roundedRounded(a, b, margin);
    if (!a.isBox()) return roundedBox(a, b, margin);
    if (!b.isBox()) {
        auto c = roundedBox(b, a, margin);
        if (c) c->normal = -c->normal;
        return c;
    }
    return boxBox(a, b, margin);
}

}  // namespace tf
