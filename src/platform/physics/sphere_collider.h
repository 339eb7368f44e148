// A sphere: `radius` around `center`, scaled by the largest of the object's scale factors (a
// squashed sphere would no longer be one).
#pragma once

#include "platform/physics/collider.h"

namespace tf {

class SphereCollider : public Collider {
  public:
    SphereCollider() : Collider(Kind::Sphere) {}
    float radius = 0.5f;

    void describe(Fields& f) override;
    Shape worldShape() const override;
    ShapeKey shapeKey() const { return {center.x, center.y, center.z, radius}; }
};

}  // namespace tf
