/*
 * Builds the world-space box from the object's transform; abs keeps the half extents positive when
 * a scale or size is negative.
 */
#include "platform/physics/box_collider.h"

#include "platform/core/transform.h"
#include "platform/data/fields.h"

namespace tf {

void BoxCollider::describe(Fields& f) {
    Collider::describe(f);
    f.pub("size", size);
}

Shape BoxCollider::worldShape() const {
    const Transform& t = transform();
    return Shape::box(t.transformPoint(center), t.rotation(),
                      glm::abs(size * t.lossyScale()) * 0.5f);
}

}  // namespace tf
