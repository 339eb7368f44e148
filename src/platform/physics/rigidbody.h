// A body: what moves a collider by velocity, forces, gravity and contacts.
//
// The object's transform is the body's pose: each fixed step reads it, moves it and writes it
// back, so code that sets a position or rotation moves the body, and after a step the
// transform holds the physics pose. Drawing may smooth between steps with the interpolated
// pose; nothing else sees it.
//
// One step, in this order:
//   velocity += gravity × step                       (when useGravity)
//   velocity += force × step ÷ mass                  (a force added since the last step)
//   velocity ÷= 1 + drag × step                      (only in steps without a force)
//   position += velocity × step
//   rotation  = the rotation move, if one was asked for; otherwise turned by the angular
//               velocity unless rotation is frozen.
// A kinematic body is moved only by its transform and rotation moves: no velocity, no
// forces, and contacts do not push it. A body at rest keeps zero velocity, gravity included,
// until its velocity is set or a force is added.
#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace tf {

class PhysicsWorld;

class Rigidbody : public Component {
  public:
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool interpolate = false;
    bool freezeRotation = false;

    ~Rigidbody() override;
    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    vec3 velocity() const { return velocity_; }
    void setVelocity(vec3 v);
    // Degrees per second about the vector's direction, in world space.
    vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(vec3 degreesPerSecond);
    // Acts during the next fixed step only; forces added before it sum up.
    void addForce(vec3 force);
    // Becomes the body's rotation at the next fixed step, frozen rotation or not.
    void moveRotation(quat rotation);
    // Zero velocity until set again or a force is added.
    void sleep();
    void wakeUp() { sleeping_ = false; }
    bool isSleeping() const { return sleeping_; }

    vec3 position() const;
    quat rotation() const;
    // The pose `alpha` (0..1) of the way from the step before the last to the last; the pose
    // itself once code has moved the object since.
    vec3 interpolatedPosition(float alpha) const;
    quat interpolatedRotation(float alpha) const;

    bool inPhysics() const { return physics_ != nullptr; }
    // Contacts push a body in inverse proportion to its mass; a kinematic body, which they
    // never push, gives 0.
    float inverseMass() const;

  private:
    friend class PhysicsWorld;
    void integrate(float dt, vec3 gravity);
    void finishStep();

    vec3 velocity_{0};
    vec3 angularVelocity_{0};
    vec3 force_{0};
    bool hasForce_ = false;
    bool sleeping_ = false;
    bool hasMoveRotation_ = false;
    quat moveRotation_{1, 0, 0, 0};
    vec3 previousPosition_{0}, stepPosition_{0};
    quat previousRotation_{1, 0, 0, 0}, stepRotation_{1, 0, 0, 0};
    PhysicsWorld* physics_ = nullptr;
    int index_ = -1;  // place among the world's bodies during a step
};

}  // namespace tf
