#include "platform/math/math.h"

#include <algorithm>
#include <cmath>

namespace tf {

namespace {
float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // fmod can hand back exactly 360 after the correction of a tiny negative value.
    return r >= 360.0f ? 0.0f : r;
}
}  // namespace

quat fromEuler(vec3 d) {
    const quat qx = glm::angleAxis(glm::radians(d.x), kRight);
    const quat qy = glm::angleAxis(glm::radians(d.y), kUp);
    const quat qz = glm::angleAxis(glm::radians(d.z), kForward);
    return glm::normalize(qy * qx * qz);
}

vec3 toEuler(quat q) {
    // For M = Ry * Rx * Rz: m12 = -sin x, m02/m22 give y, m10/m11 give z (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };  // GLM is column-major
    const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x, y, z;
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: heading and roll share one axis; put it all in heading.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

quat angleAxis(float degrees, vec3 axis) {
    const float len = glm::length(axis);
    if (len < 1e-8f) return quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

quat lookRotation(vec3 forward, vec3 up) {
    const float len = glm::length(forward);
    if (len < 1e-8f) return quat(1, 0, 0, 0);
    const vec3 z = forward / len;
    vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Forward runs along up: any roll would do; choose the one that keeps +x as right.
        x = glm::cross(std::fabs(z.y) < 0.9f ? kUp : kForward, z);
        if (glm::length(x) < 1e-6f) x = kRight;
    }
    x = glm::normalize(x);
    const vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

quat slerp(quat a, quat b, float t) {
    t = clamp01(t);
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(glm::slerp(a, b, t));
}

quat nlerp(quat a, quat b, float t) {
    t = clamp01(t);
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(a * (1 - t) + b * t);
}

float angleBetween(quat a, quat b) {
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

quat rotateTowards(quat from, quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    if (angle < 1e-4f) return to;
    return slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

vec3 moveTowards(vec3 current, vec3 target, float maxDelta) {
    const vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len < 1e-8f) return target;
    return current + d / len * maxDelta;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

float deltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace tf
