#include "weapons/cannon.h"

#include "platform/anim/tweens.h"
#include "platform/audio/sound_source.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/fx/particle_system.h"
#include "platform/store/store.h"
#include "progress/saved_keys.h"
#include "weapons/base_bullet.h"

namespace tf {

namespace {
constexpr float kBarrelSpinDegrees = 180;
constexpr float kBarrelSpinSeconds = 0.3f;
constexpr float kUnlaunchedSeconds = 10;  // a projectile's own lifetime
}  // namespace

void Cannon::describe(Fields& f) {
    f.pub("isEnemyCannon", isEnemyCannon);
    f.pub("bulletPositions", bulletPositions);
    f.pub("cannons", cannons);
    f.pub("flashes", flashes);
    f.pub("bulletTemplate", bulletTemplate);
    f.pub("power", power);
    f.pub("startFireDelay", startFireDelay);
    f.pub("fireRate", fireRate);
    f.pub("bulletsInRow", bulletsInRow);
    f.pub("rowFireDelay", rowFireDelay);
    f.priv("isActivated", isActivated);
    f.priv("startDelayTimer", startDelayTimer);
    f.priv("rateTimer", rateTimer);
}

void Cannon::Activate() {
    isActivated = true;
    startDelayTimer = startFireDelay;
    rateTimer = fireRate;
}

void Cannon::Deactivate() {
    isActivated = false;
}

void Cannon::Fire() {
    // A burst belongs to the cannon's object; on an inactive one it could not run anyway.
    if (!isActiveAndEnabled()) return;
    start(Firing());
}

void Cannon::onFrame() {
    if (!isActivated) return;
    const float dt = world().clock().deltaTime();
    if (startDelayTimer > 0) {
        startDelayTimer -= dt;
        return;
    }
    rateTimer -= dt;
    if (rateTimer <= 0) {
        rateTimer = fireRate;
        start(Firing());
    }
}

Sequence Cannon::Firing() {
    for (int row = 0; row < bulletsInRow; ++row) {
        fireRow(row);
        // A projectile's creation hooks may have taken the cannon away.
        if (!alive()) co_return;
        co_await wait(rowFireDelay);
    }
}

void Cannon::fireRow(int row) {
    World& w = world();
    for (size_t j = 0; j < bulletPositions.size(); ++j) {
        if (Object* muzzle = bulletPositions[j].get()) launchFrom(*muzzle);
        if (!alive()) return;
        if (row != 0) continue;
        // Barrels and flashes go with the first row only, each by its muzzle's index; a muzzle
        // past the end of either list simply has none.
        if (j < cannons.size())
            if (Object* barrel = cannons[j].get())
                if (auto* tweens = w.system<Tweens>())
                    tweens->rotate(*barrel, kForward, kBarrelSpinDegrees, kBarrelSpinSeconds);
        if (j < flashes.size())
            if (ParticleSystem* flash = flashes[j].get()) flash->play();
    }
    // The setting is read at each row, so sound switched off mid-burst silences the rest.
    if (auto* sound = object().getComponent<SoundSource>(); sound && soundOn(w.store()))
        sound->play();
}

void Cannon::launchFrom(Object& muzzle) {
    const Object* original = bulletTemplate.get();
    if (!original || !original->getComponent<BaseBullet>()) return;
    const Transform& at = muzzle.transform();
    const vec3 position = at.position();
    // An enemy's projectile flies level, turned only as the muzzle is turned about the
    // vertical, and goes where the turret that carries the muzzle points.
    const quat rotation = isEnemyCannon ? fromEuler({0, at.eulerAngles().y, 0}) : at.rotation();
    Object* copy = world().instantiate(*original, position, rotation);
    if (!copy) return;
    BaseBullet* bullet = copy->getComponent<BaseBullet>();
    if (!bullet) return;
    bullet->SetPower(power);
    if (isEnemyCannon) {
        const Object* turret = muzzle.parent();
        bullet->Move(turret ? turret->transform().forward() : at.forward());
    } else {
        bullet->Move();
    }
    // A projectile that did not take off (a homing missile on an enemy cannon ignores a launch
    // along a direction) would never be removed by itself: it goes when a flying one would.
    if (!bullet->active()) world().remove(*copy, kUnlaunchedSeconds);
}

}  // namespace tf
