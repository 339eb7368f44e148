#include "weapons/base_bullet.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/layers.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "weapons/damageable.h"

namespace tf {

namespace {

// Hurts the owner of a struck collider and logs the hit when it did damage. The owner is the
// nearest object above the collider, starting with its own, that can be damaged; life is
// compared before and after because an enemy may ignore the hit (asleep, off screen, dead).
void hurtOwner(Object& struck, int damage, vec3 point) {
    Damageable* owner = struck.getComponentInParent<Damageable>();
    if (!owner) return;
    Ref<Damageable> held(owner);
    World& w = owner->world();
    const std::string path = w.events().enabled() ? owner->object().path() : std::string();
    const float before = owner->lifeLeft();
    owner->Hurt(damage, point);
    if (held && owner->lifeLeft() < before && w.events().enabled())
        w.events().emit("projectile hit", {{"target", path}, {"damage", damage}});
}

}  // namespace

void BaseBullet::describe(Fields& f) {
    f.pub("speed", speed);
    f.pub("target", target);
    f.pub("lineVec", lineVec);
    f.priv("isActive", isActive);
    f.priv("power", power);
}

void BaseBullet::HideBullet() {
    isActive = false;
}

void BaseBullet::readMasks() {
    boundMask_ = layers().mask({"Bound"});
    enemyMask_ = layers().mask({"Enemy"});
    playerMask_ = layers().mask({"Player"});
    masksRead_ = true;
}

void BaseBullet::CheckTargetCollision() {
    if (!isActive) return;
    PhysicsWorld* physics = world().system<PhysicsWorld>();
    if (!physics) return;
    if (!masksRead_) readMasks();
    const vec3 position = transform().position();
    const vec3 a = position + lineVec;
    const vec3 b = position - lineVec;
    const bool hurtsEnemies = target == Target::Enemy;
    // Both answers come from one walk of the physics tree; the boundary's wins.
    const auto [bound, hit] =
        physics->linecastEach(a, b, boundMask_, hurtsEnemies ? enemyMask_ : playerMask_);
    if (bound) {
        HideBullet();
        return;
    }
    if (!hit) return;
    Object& struck = hit->collider->object();
    // The side's own layer was asked for: what is struck there is of that side.
    hurtOwner(struck, power, hit->point);
    // The hit may have ended this projectile's object (nothing does today, but a spent
    // projectile must never be hidden twice).
    if (alive()) HideBullet();
}

}  // namespace tf
