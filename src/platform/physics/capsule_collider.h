// A capsule: a cylinder with round ends along one local axis; `height` is the full length end
// to end (never less than the diameter). The radius scales with the larger scale across the
// axis, the length with the scale along it.
#pragma once

#include <span>

#include "platform/physics/collider.h"

namespace tf {

enum class CapsuleAxis : int32_t { X, Y, Z };
std::span<const char* const> enumNames(CapsuleAxis);

class CapsuleCollider : public Collider {
  public:
    CapsuleCollider() : Collider(Kind::Capsule) {}
    float radius = 0.5f;
    float height = 2;
    CapsuleAxis direction = CapsuleAxis::Y;

    void describe(Fields& f) override;
    Shape worldShape() const override;
    ShapeKey shapeKey() const {
        return {center.x, center.y, center.z, radius, height, float(direction)};
    }
};

}  // namespace tf
