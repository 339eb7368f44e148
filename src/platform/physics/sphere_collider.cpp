/*
 * Turns the collider's local centre and radius into a world-space sphere: radius 0.5 under scale
 * (1, -3, 2) becomes 1.5, signs ignored.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/data/fields.h"

namespace tf {

void SphereCollider::describe(Fields& f) {
    Collider::describe(f);
    f.pub("radius", radius);
}

Shape SphereCollider::worldShape() const {
    const Transform& t = transform();
    const vec3 s = glm::abs(t.lossyScale());
    return Shape::sphere(t.transformPoint(center), std::abs(radius) * std::max({s.x, s.y, s.z}));
}

}  // namespace tf
