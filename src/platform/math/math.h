// The game's spatial conventions, on top of GLM.
//
// The world is left-handed: x right, y up, z forward; a level runs along +z. Angles are degrees.
// Euler angles (x, y, z) are applied z first, then x, then y, so a rotation reads as
// roll, then pitch, then heading: q = yaw(y) * pitch(x) * roll(z). A positive pitch turns the
// nose down, a positive heading turns it to the right. Rotation matrices are the ordinary
// ones: only the reading of the axes differs from a right-handed world, so GLM's quaternion
// operations apply unchanged.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tf {

using vec2 = glm::vec2;
using vec3 = glm::vec3;
using vec4 = glm::vec4;
using quat = glm::quat;
using mat4 = glm::mat4;

inline constexpr vec3 kRight{1, 0, 0};
inline constexpr vec3 kUp{0, 1, 0};
inline constexpr vec3 kForward{0, 0, 1};

// A rotation from Euler angles in degrees, applied z, then x, then y.
quat fromEuler(vec3 degrees);
// The Euler angles of a rotation in degrees, each in [0, 360).
vec3 toEuler(quat q);
// A rotation of `degrees` about `axis` (need not be unit length; a zero axis gives none).
quat angleAxis(float degrees, vec3 axis);
// The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
// A zero forward gives no rotation; a forward parallel to up keeps a sensible roll.
quat lookRotation(vec3 forward, vec3 up = kUp);
// Spherical and normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
quat slerp(quat a, quat b, float t);
quat nlerp(quat a, quat b, float t);
// The angle between two rotations, in degrees.
float angleBetween(quat a, quat b);
// Moves `from` towards `to` by at most `maxDegrees`.
quat rotateTowards(quat from, quat to, float maxDegrees);

// Scalar helpers with the game's semantics.
float moveTowards(float current, float target, float maxDelta);
vec3 moveTowards(vec3 current, vec3 target, float maxDelta);
float clamp01(float v);
float lerp(float a, float b, float t);   // t clamped
float deltaAngle(float from, float to);  // shortest signed difference in degrees, (-180, 180]

// An axis-aligned screen or canvas rectangle: x, y at its lower left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

// A colour with components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    vec4 toVec4() const { return {r, g, b, a}; }
};

// Axis-aligned box in world space.
struct Bounds {
    vec3 min{0}, max{0};
    vec3 center() const { return (min + max) * 0.5f; }
    vec3 extents() const { return (max - min) * 0.5f; }
    void encapsulate(vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

}  // namespace tf
