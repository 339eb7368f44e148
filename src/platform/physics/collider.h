// The base of the three collider kinds. A collider takes part in physics while it is enabled on
// an active object; it belongs to the nearest body on its object or above it (the bound walls
// on the camera's children move with the camera's body), or, with no body there, it is static:
// its transform alone places it, and its pose is re-read for every step and query.
//
// Shapes are given in the object's local frame and scaled by its transform, as the renderer
// scales the model beside it. A trigger reports overlaps and stops nothing; queries hit
// triggers too.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/physics/shape.h"

namespace tf {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
  public:
    vec3 center{0};
    bool isTrigger = false;

    ~Collider() override;
    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    // The body this collider moves with; none for a static collider.
    Rigidbody* attachedRigidbody() const;
    // The shape in world space, from the transform as it is now.
    virtual Shape worldShape() const = 0;
    Bounds bounds() const { return worldShape().bounds(); }
    // Registered with the physics world: enabled, on an active object, with a world to join.
    bool inPhysics() const { return physics_ != nullptr; }

    // The numbers that define the local shape: when any of them changes, the world shape does.
    // Each kind has its own `shapeKey()`; the physics compares them for every collider at every
    // step, so it tells the kinds apart by `kind()` and reads the numbers without a call.
    using ShapeKey = std::array<float, 8>;
    enum class Kind : uint8_t { Box, Sphere, Capsule };
    Kind kind() const { return kind_; }

  protected:
    explicit Collider(Kind kind) : kind_(kind) {}

  private:
    friend class PhysicsWorld;
    Kind kind_;
    PhysicsWorld* physics_ = nullptr;
    int proxy_ = -1;
};

}  // namespace tf
