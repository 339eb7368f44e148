/*
 * Both Move forms end in launch, which pushes the body, marks the projectile active and books its
 * removal; each frame then tests for a hit.
 */
#include "weapons/straight_bullet.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"

namespace tf {

namespace {
constexpr float kLifetimeSeconds = 10;
}  // namespace

void StraightBullet::onFrame() {
    CheckTargetCollision();
}

void StraightBullet::Move() {
    launch(transform().forward());
}

void StraightBullet::Move(vec3 direction) {
    launch(direction);
}

void StraightBullet::launch(vec3 direction) {
    // Dividing by the length leaves `speed` alone to set the push: (0, 0, 4) becomes (0, 0, 1).
    const float length = glm::length(direction);
    const vec3 along =
        std::isfinite(length) && length > 1e-6f ? direction / length : transform().forward();
    if (auto* body = object().getComponent<Rigidbody>()) body->addForce(along * speed);
    isActive = true;
    world().remove(object(), kLifetimeSeconds);
}

void StraightBullet::HideBullet() {
    BaseBullet::HideBullet();
    world().remove(object());
}

}  // namespace tf
