/*
 * Takes an armed flier from waiting, through waking, to leaving play. onStart leaves its jets and
 * spinner off, and onFrame wakes it once its main part is on screen; from then on the same method
 * fires by sight and looks for a miss. In Delayed mode onFrame fires nothing: the cannon set is
 * switched with activation and the end of play. onFrame and Reload share canFire, which spaces the
 * volleys.
 */
#include "enemies/fly_enemy.h"

#include "enemies/rotate_animation.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/layers.h"
#include "platform/physics/physics_world.h"
#include "weapons/cannon_holder.h"

namespace tf {

// The names stand in the order of the enum's values, 0 then 1, and must keep to it.
std::span<const char* const> enumNames(FireMethod) {
    static constexpr const char* kNames[] = {"WhenPlayerVisible", "Delayed"};
    return kNames;
}

void FlyEnemy::describe(Fields& f) {
    SimpleFlyEnemy::describe(f);
    f.pub("cannonHolder", cannonHolder);
    f.pub("fireMethod", fireMethod);
    f.pub("fireDelayWhenPlayerVisible", fireDelayWhenPlayerVisible);
    f.priv("canFire", canFire);
}

void FlyEnemy::onStart() {
    showPath(false);
    Init();
    DisableJetParticles();
    DisableRotateAnimation();
}

void FlyEnemy::onFrame() {
    if (!canAct()) return;
    if (isActivated) {
        // The ray comes last in the test, so none is cast in Delayed mode or during a reload. A
        // flier without a cannon set still goes through the reload.
        if (fireMethod == FireMethod::WhenPlayerVisible && canFire && seesPlayer()) {
            if (CannonHolder* holder = cannonHolder.get()) holder->FireAll();
            // A volley's creation hooks may have ended this flier.
            if (!alive() || isDead) return;
            start(Reload());
        }
        if (isMissed()) HideEnemy(false);
        return;
    }
    // An armed flier never wakes a group.
    if (!isFlying() && isMainRendererVisible()) ActivateEnemy();
}

bool FlyEnemy::seesPlayer() const {
    auto* physics = world().system<PhysicsWorld>();
    if (!physics) return false;
    const Transform& t = transform();
    // The mask leaves out every other layer, so nothing standing between the flier and the player
    // blocks its sight.
    const auto hit =
        physics->raycast(t.position(), t.forward(), kSightDistance, layers().mask({"Player"}));
    // Something exactly at the end of the ray is already out of sight.
    return hit && hit->distance < kSightDistance;
}

// Holds canFire down for the whole wait: with the default of 1 second, a player who stays in the
// ray draws about one volley a second.
Sequence FlyEnemy::Reload() {
    canFire = false;
    co_await wait(fireDelayWhenPlayerVisible);
    canFire = true;
}

void FlyEnemy::ActivateEnemy() {
    SimpleFlyEnemy::ActivateEnemy();
    if (fireMethod == FireMethod::Delayed)
        if (CannonHolder* holder = cannonHolder.get()) holder->ActivateCannons();
    EnableJetParticles();
    EnableRotateAnimation();
}

void FlyEnemy::HideEnemy(bool killed) {
    SimpleFlyEnemy::HideEnemy(killed);
    if (fireMethod == FireMethod::Delayed)
        if (CannonHolder* holder = cannonHolder.get()) holder->DeactivateCannons();
    // An armed flier takes its path away with it, whatever the group's count.
    showPath(false);
}

void FlyEnemy::ExplodeEnemy() {
    // The base destruction ends in the virtual HideEnemy(true), so the override above can run
    // before the cannon step below.
    showPath(false);
    SimpleFlyEnemy::ExplodeEnemy();
    if (fireMethod == FireMethod::Delayed)
        if (CannonHolder* holder = cannonHolder.get()) holder->DeactivateCannons();
}

void FlyEnemy::EnableRotateAnimation() {
    if (auto* spinner = object().getComponent<RotateAnimation>()) spinner->setEnabled(true);
}

void FlyEnemy::DisableRotateAnimation() {
    if (auto* spinner = object().getComponent<RotateAnimation>()) spinner->setEnabled(false);
}

}  // namespace tf
