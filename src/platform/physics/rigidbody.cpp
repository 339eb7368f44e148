/*
 * Moves one body through a fixed step and keeps the poses that drawing blends between. `integrate`
 * saves the pose before the step, updates velocity and writes the transform; `finishStep` then
 * records the pose the step ended with. Forces and rotation moves asked for between steps wait in
 * flags until `integrate` consumes them. `physics_` is set while the body is registered, and both
 * disabling and destruction use it to leave.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"
#include "platform/physics/physics_world.h"

namespace tf {

namespace {
// A zero or negative mass from a scene would divide by zero; such a body is merely very light.
constexpr float kMinMass = 1e-6f;
}  // namespace

Rigidbody::~Rigidbody() {
    if (physics_) physics_->removeBody(*this);
}

void Rigidbody::describe(Fields& f) {
    f.pub("mass", mass);
    f.pub("drag", drag);
    f.pub("angularDrag", angularDrag);
    f.pub("useGravity", useGravity);
    f.pub("isKinematic", isKinematic);
    f.pub("interpolate", interpolate);
    f.pub("freezeRotation", freezeRotation);
    f.priv("velocity", velocity_);
    f.priv("angularVelocity", angularVelocity_);
    f.priv("sleeping", sleeping_);
}

void Rigidbody::onEnable() {
    // Both ends of the blend start at the current pose, so a body enabled again elsewhere is not
    // drawn sliding from its old place.
    previousPosition_ = stepPosition_ = position();
    previousRotation_ = stepRotation_ = rotation();
    if (auto* physics = world().system<PhysicsWorld>()) physics->addBody(*this);
}

void Rigidbody::onDisable() {
    if (physics_) physics_->removeBody(*this);
}

void Rigidbody::setVelocity(vec3 v) {
    velocity_ = v;
    sleeping_ = false;
}

void Rigidbody::setAngularVelocity(vec3 degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    sleeping_ = false;
}

void Rigidbody::addForce(vec3 force) {
    force_ += force;
    hasForce_ = true;
    sleeping_ = false;
}

void Rigidbody::moveRotation(quat r) {
    moveRotation_ = glm::normalize(r);
    hasMoveRotation_ = true;
}

void Rigidbody::sleep() {
    velocity_ = vec3(0);
    angularVelocity_ = vec3(0);
    // Dropping the pending force keeps it from acting if `wakeUp()` comes before the next step.
    force_ = vec3(0);
    hasForce_ = false;
    sleeping_ = true;
}

vec3 Rigidbody::position() const {
    return transform().position();
}

quat Rigidbody::rotation() const {
    return transform().rotation();
}

float Rigidbody::inverseMass() const {
    if (isKinematic) return 0;
    return 1 / std::max(mass, kMinMass);
}

vec3 Rigidbody::interpolatedPosition(float alpha) const {
    const vec3 now = position();
    // A transform that no longer matches the step's end was moved by code, so blending would draw
    // a stale place. Otherwise, from 0 to 10 at alpha 0.25 gives 2.5.
    if (now != stepPosition_) return now;
    return glm::mix(previousPosition_, stepPosition_, std::clamp(alpha, 0.0f, 1.0f));
}

quat Rigidbody::interpolatedRotation(float alpha) const {
    const quat now = rotation();
    if (now != stepRotation_) return now;
    return slerp(previousRotation_, stepRotation_, alpha);
}

void Rigidbody::integrate(float dt, vec3 gravity) {
    Transform& t = transform();
    const vec3 pos = t.position();
    const quat rot = t.rotation();
    previousPosition_ = pos;
    previousRotation_ = rot;

    const bool free = !isKinematic && !sleeping_;
    if (free) {
        vec3 v = velocity_;
        if (useGravity) v += gravity * dt;
        if (hasForce_)
            v += force_ * (dt / std::max(mass, kMinMass));
        else
            v /= 1 + std::max(drag, 0.0f) * dt;
        velocity_ = v;
        if (!freezeRotation) angularVelocity_ /= 1 + std::max(angularDrag, 0.0f) * dt;
    }
    // Cleared for kinematic and sleeping bodies too, so an unused force does not carry into a
    // later step.
    force_ = vec3(0);
    hasForce_ = false;

    // Only a real move touches the transform: a body at rest must not make every cache of
    // world poses look stale.
    const bool moves = free && velocity_ != vec3(0);
    bool turns = false;
    quat to = rot;
    // Tested before `free`, so a requested rotation also turns kinematic, sleeping and frozen
    // bodies, and replaces the angular velocity's turn for this step.
    if (hasMoveRotation_) {
        hasMoveRotation_ = false;
        turns = true;
        to = moveRotation_;
    } else if (free && !freezeRotation && angularVelocity_ != vec3(0)) {
        const float degrees = glm::length(angularVelocity_) * dt;
        turns = true;
        // 90 degrees per second over 0.02 s turns 1.8 degrees; multiplying on the left makes the
        // axis a world one.
        to = angleAxis(degrees, angularVelocity_) * rot;
    }
    // A body that moves and turns stamps the poses below it once.
    if (moves && turns)
        t.setPositionAndRotation(pos + velocity_ * dt, to);
    else if (moves)
        t.setPosition(pos + velocity_ * dt);
    else if (turns)
        t.setRotation(to);
}

void Rigidbody::finishStep() {
    stepPosition_ = position();
    stepRotation_ = rotation();
}

}  // namespace tf
