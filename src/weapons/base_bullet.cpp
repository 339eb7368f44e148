#include "weapons/base_bullet.h"

#include "enemies/base_enemy.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/layers.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "vehicles/base_controller.h"

namespace tf {

namespace {

// Hurts the owner of a struck collider and logs the hit when it did damage. The owner is the
// nearest object above the collider, starting with its own, that carries the kind; life is
// compared before and after because an enemy may ignore the hit (asleep, off screen, dead).
template <class Owner>
void hurtOwner(Object& struck, int damage, vec3 point) {
    Owner* owner = struck.getComponentInParent<Owner>();
    if (!owner) return;
    Ref<Owner> held(owner);
    World& w = owner->world();
    const std::string path = w.events().enabled() ? owner->object().path() : std::string();
    const float before = owner->life;
    owner->Hurt(damage, point);
    if (held && owner->life < before && w.events().enabled())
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

void BaseBullet::CheckTargetCollision() {
    if (!isActive) return;
    PhysicsWorld* physics = world().system<PhysicsWorld>();
    if (!physics) return;
    const vec3 position = transform().position();
    const vec3 a = position + lineVec;
    const vec3 b = position - lineVec;
    if (physics->linecast(a, b, layers().mask({"Bound"}))) {
        HideBullet();
        return;
    }
    const bool hurtsEnemies = target == Target::Enemy;
    auto hit = physics->linecast(a, b, layers().mask({hurtsEnemies ? "Enemy" : "Player"}));
    if (!hit) return;
    Object& struck = hit->collider->object();
    if (hurtsEnemies)
        hurtOwner<BaseEnemy>(struck, power, hit->point);
    else
        hurtOwner<BaseController>(struck, power, hit->point);
    // The hit may have ended this projectile's object (nothing does today, but a spent
    // projectile must never be hidden twice).
    if (alive()) HideBullet();
}

}  // namespace tf
