#include "weapons/homing_missile.h"

#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/fx/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "weapons/damageable.h"

namespace tf {

namespace {
constexpr float kLifetimeSeconds = 10;
constexpr float kSpentSeconds = 2;  // the trail fades out meanwhile
constexpr const char* kEnemyTag = "Enemy";
}  // namespace

void HomingMissile::describe(Fields& f) {
    BaseBullet::describe(f);
    f.priv("targetTransform", targetTransform);
    f.priv("turn", turn);
    f.priv("maxDistance", maxDistance);
}

void HomingMissile::onFrame() {
    CheckTargetCollision();
}

void HomingMissile::Move() {
    targetTransform = Ref<Object>(chooseTarget());
    isActive = true;
    world().remove(object(), kLifetimeSeconds);
}

Object* HomingMissile::chooseTarget() const {
    const vec3 forward = transform().forward();
    const vec3 from = transform().position();
    const std::vector<Object*> tagged = world().findAllWithTag(kEnemyTag);

    // Ahead or abeam first: the nearest live enemy within reach.
    Object* chosen = nullptr;
    float best = maxDistance;
    for (Object* o : tagged) {
        const Damageable* enemy = o->getComponent<Damageable>();
        if (!enemy) continue;
        const vec3 d = o->transform().position() - from;
        const float d2 = glm::dot(d, d);
        if (d2 < best && glm::dot(forward, d) >= 0 && enemy->isLiveTarget()) {
            chosen = o;
            best = d2;
        }
    }
    if (chosen) return chosen;

    // Only then behind, and only what the player can see: on screen and not hidden behind
    // anything from the missile.
    best = maxDistance;
    for (Object* o : tagged) {
        const Damageable* enemy = o->getComponent<Damageable>();
        if (!enemy || !enemy->isSeenOnScreen()) continue;
        const vec3 d = o->transform().position() - from;
        const float d2 = glm::dot(d, d);
        if (d2 < best && glm::dot(forward, d) < 0 && enemy->isLiveTarget() &&
            inLineOfSight(from, d)) {
            chosen = o;
            best = d2;
        }
    }
    return chosen;
}

bool HomingMissile::inLineOfSight(vec3 from, vec3 toTarget) const {
    PhysicsWorld* physics = world().system<PhysicsWorld>();
    if (!physics) return false;
    auto hit = physics->raycast(from, toTarget);
    return hit && hit->collider->object().compareTag(kEnemyTag);
}

void HomingMissile::onFixedStep() {
    Rigidbody* body = object().getComponent<Rigidbody>();
    if (!body) return;
    if (!isActive) {
        // Spent: it stays where it hit while its trail fades.
        if (body->velocity() != vec3(0)) body->setVelocity(vec3(0));
        return;
    }
    body->setVelocity(transform().forward() * speed * Clock::kFixedStep);
    // A removed target reads as none: the missile keeps its heading. A hidden one is still
    // followed to where it is.
    const Object* aim = targetTransform.get();
    if (!aim) return;
    const vec3 toTarget = aim->transform().position() - transform().position();
    const float length = glm::length(toTarget);
    if (!std::isfinite(length) || length < 1e-6f) return;
    body->moveRotation(rotateTowards(transform().rotation(), lookRotation(toTarget), turn));
}

void HomingMissile::HideBullet() {
    BaseBullet::HideBullet();
    if (auto* model = object().getComponentInChildren<MeshRenderer>()) model->setEnabled(false);
    if (auto* trail = object().getComponentInChildren<ParticleSystem>()) trail->setEmissionRate(0);
    world().remove(object(), kSpentSeconds);
}

}  // namespace tf
