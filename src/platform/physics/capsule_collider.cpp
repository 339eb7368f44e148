/*
 * Reduces the capsule to a world-space core segment and a radius, with the object's scale already
 * applied to both.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <array>

#include "platform/core/transform.h"
#include "platform/data/fields.h"

namespace tf {

std::span<const char* const> enumNames(CapsuleAxis) {
    static constexpr std::array<const char*, 3> kNames{"X", "Y", "Z"};
    return kNames;
}

void CapsuleCollider::describe(Fields& f) {
    Collider::describe(f);
    f.pub("radius", radius);
    f.pub("height", height);
    f.pub("direction", direction);
}

Shape CapsuleCollider::worldShape() const {
    const Transform& t = transform();
    const vec3 s = glm::abs(t.lossyScale());
    // An out-of-range axis read from a broken file falls back to the default rather than
    // indexing past the vector.
    const int axis = std::clamp(int(direction), 0, 2);
    const float along = s[axis];
    // The modulo picks the two other axes: for axis 1 they are 2 and 0.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::abs(radius) * across;
    // Half the length without the round ends: height 2 and radius 0.5 at unit scale give 1 - 0.5 =
    // 0.5. A capsule shorter than its diameter gets 0, which leaves a sphere.
    const float halfCore = std::max(0.0f, std::abs(height) * 0.5f * along - r);
    vec3 localAxis(0);
    localAxis[axis] = 1;
    const vec3 c = t.transformPoint(center);
    const vec3 a = t.rotation() * localAxis * halfCore;
    return Shape::capsule(c - a, c + a, r);
}

}  // namespace tf
