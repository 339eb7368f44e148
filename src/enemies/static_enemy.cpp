/*
 * Runs a turret from its frame step: asleep it only waits to be seen; awake it checks range, then
 * sight, aims, and switches the cannon set. Waking looks up the player, and the distance,
 * direction and ray helpers all read that one reference; without a player they give an infinite
 * distance, a zero direction and a failed ray. A zero direction means no aim, and both the ray and
 * the turret step refuse it. The ray and turret helpers take their origin or parts as arguments,
 * so derived enemies can use them for other turrets.
 */
#include "enemies/static_enemy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "enemies/level_link.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/layers.h"
#include "platform/fx/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "weapons/cannon_holder.h"

namespace tf {

namespace {

// The aircraft levels: turrets there see the vehicle through anything.
constexpr int kFirstLevelWithSight = 6;
// A ray that meets one of the turret's own colliders goes on from just inside it: a collider
// holding a ray's start is not reported, so the next cast passes through that part.
constexpr float kStepInside = 1e-3f;
// Own parts a sight ray may pass through before it gives up; a turret has a few.
constexpr int kMaxOwnPartsCrossed = 16;

}  // namespace

void StaticEnemy::describe(Fields& f) {
    BaseEnemy::describe(f);
    f.pub("cannonHolder", cannonHolder);
    f.pub("cannonObject", cannonObject);
    f.pub("cannonEndPoint", cannonEndPoint);
    f.pub("rotationSpeed", rotationSpeed);
    f.pub("minFireDistance", minFireDistance);
    f.priv("player", player);
}

void StaticEnemy::onStart() {
    Init();
}

void StaticEnemy::ActivateEnemy() {
    BaseEnemy::ActivateEnemy();
    // Looked up at each waking, not once at start, so a turret that slept through a change of
    // vehicle aims at the current one.
    player = world().findWithTag("Player");
}

void StaticEnemy::HideEnemy(bool killed) {
    BaseEnemy::HideEnemy(killed);
    if (CannonHolder* holder = cannonHolder.get()) holder->DeactivateCannons();
    for (ParticleSystem* effect : object().getComponentsInChildren<ParticleSystem>(true))
        effect->stop();
}

void StaticEnemy::onFrame() {
    if (isDead) return;
    const LevelLink* gp = gamePlay.get();
    if (!gp || !gp->isPlaying()) return;

    if (!isActivated) {
        if (isMainRendererVisible()) ActivateEnemy();
        return;
    }

    // Range comes first, so a player who is too close costs no ray cast.
    if (getDistanceToPlayer() >= minFireDistance && isPlayerVisible()) {
        RotateCannonToDirection(getDirectionToPlayer(), rotationSpeed);
        keepFiring(true);
    } else {
        keepFiring(false);
    }

    // Tested last, so the frame in which it leaves the screen still aims. The guns are switched
    // off here because the sleeping branch above returns before keepFiring.
    if (!isMainRendererVisible()) {
        isActivated = false;
        if (CannonHolder* holder = cannonHolder.get()) holder->DeactivateCannons();
    }
}

void StaticEnemy::keepFiring(bool onTarget) {
    CannonHolder* holder = cannonHolder.get();
    // Compares with the holder's own state, not a remembered flag, so a set switched off elsewhere
    // is switched on again here.
    if (!holder || holder->isActivated() == onTarget) return;
    if (onTarget)
        holder->ActivateCannons();
    else
        holder->DeactivateCannons();
}

float StaticEnemy::getDistanceToPlayer() {
    const Object* target = player.get();
    if (!target) return std::numeric_limits<float>::infinity();
    const vec3 self = transform().position();
    const vec3 p = target->transform().position();
    const float dx = p.x - self.x;
    const float dz = p.z - self.z;
    // A player 3 away in x, 4 in z and 50 higher is at distance 5.
    return std::sqrt(dx * dx + dz * dz);
}

vec3 StaticEnemy::getDirectionToPlayer() {
    const Object* turret = cannonObject.get();
    return directionFrom(turret ? turret : &object());
}

vec3 StaticEnemy::directionFrom(const Object* from) const {
    const Object* target = player.get();
    if (!target || !from) return vec3(0);
    const vec3 d = target->transform().position() - from->transform().position();
    const float len = glm::length(d);
    // A broken pose (a NaN or infinite position) aims nowhere rather than everywhere.
    if (!(len > 0) || !std::isfinite(len)) return vec3(0);
    return d / len;
}

bool StaticEnemy::needsSight() const {
    // Scene 5 needs no sight, scene 6 does.
    return world().sceneIndex() >= kFirstLevelWithSight;
}

bool StaticEnemy::isPlayerVisible() {
    if (!needsSight()) return true;
    return rayReachesPlayer(transform().position(), getDirectionToPlayer());
}

bool StaticEnemy::rayReachesPlayer(vec3 origin, vec3 direction, const Object** blocker) {
    // Cleared before the early returns, so a caller never reads a stale blocker after a failed
    // test.
    if (blocker) *blocker = nullptr;
    const Object* target = player.get();
    PhysicsWorld* physics = world().system<PhysicsWorld>();
    if (!target || !physics || direction == vec3(0)) return false;

    const Object* self = &object();
    // The bound is inclusive: one first cast and up to 16 restarts. If the 17th cast still meets
    // an own part, the player counts as unseen.
    for (int crossed = 0; crossed <= kMaxOwnPartsCrossed; ++crossed) {
        const auto hit = physics->raycast(origin, direction);
        if (!hit || !hit->collider) return false;
        const Object& hitObject = hit->collider->object();
        if (hitObject.isDescendantOf(self)) {
            origin = hit->point + direction * kStepInside;
            continue;
        }
        if (hitObject.tag() == "Player" || hitObject.isDescendantOf(target)) return true;
        if (blocker) *blocker = &hitObject;
        return false;
    }
    return false;
}

void StaticEnemy::RotateCannonToDirection(vec3 direction, float speed) {
    aimTurret(cannonObject.get(), cannonEndPoint.get(), direction, speed);
}

void StaticEnemy::aimTurret(Object* turret, Object* barrel, vec3 direction, float speed) {
    // A zero direction has no heading; a broken one (NaN, infinite) would spread into every
    // later rotation of the turret.
    if (direction == vec3(0) || !std::isfinite(direction.x) || !std::isfinite(direction.y) ||
        !std::isfinite(direction.z))
        return;
    // One direction is split in two: x, the pitch, goes to the barrel, and y, the heading, to the
    // turret part.
    const vec3 aim = toEuler(lookRotation(direction));

    if (barrel) {
        const vec3 own = barrel->transform().eulerAngles();
        barrel->transform().setEulerAngles(vec3(aim.x, own.y, own.z));
    }
    if (turret) {
        // Clamped so that a long frame stops at the heading instead of swinging past it. At speed
        // 10 a 0.02 s frame covers 0.2 of the remaining angle, so 90 degrees off becomes 72; from
        // 0.1 s on the turn is completed at once.
        const float fraction = std::clamp(world().clock().deltaTime() * speed, 0.0f, 1.0f);
        // Pitch and roll are zero, so the turn also brings a tilted turret part upright.
        const quat heading = fromEuler(vec3(0, aim.y, 0));
        turret->transform().setRotation(slerp(turret->transform().rotation(), heading, fraction));
    }
}

}  // namespace tf
