// A box: `size` (full edge lengths) around `center`, turned and scaled with the object.
#pragma once

#include "platform/physics/collider.h"

namespace tf {

class BoxCollider : public Collider {
  public:
    BoxCollider() : Collider(Kind::Box) {}
    vec3 size{1};

    void describe(Fields& f) override;
    Shape worldShape() const override;
    ShapeKey shapeKey() const { return {center.x, center.y, center.z, size.x, size.y, size.z}; }
};

}  // namespace tf
