#include "enemies/multi_cannon_land_enemy.h"

#include "enemies/level_link.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"
#include "weapons/cannon_holder.h"

namespace tf {

void MultiCannonLandEnemy::describe(Fields& f) {
    StaticEnemy::describe(f);
    f.pub("cannonObject2", cannonObject2);
    f.pub("cannonEndPoint2", cannonEndPoint2);
    route_.describe(f);
}

void MultiCannonLandEnemy::onCreate() {
    route_.find(object(), world());
}

void MultiCannonLandEnemy::onStart() {
    route_.showPath(false);
    Init();
    DisableRippleEffects();
}

void MultiCannonLandEnemy::onFrame() {
    if (isDead) return;
    const LevelLink* gp = gamePlay.get();
    if (!gp || !gp->isPlaying()) return;

    if (!isActivated) {
        if (route_.startDriving(isMainRendererVisible())) {
            ActivateEnemy();
            EnableRippleEffects();
        }
        return;
    }

    if (getDistanceToPlayer() >= minFireDistance && isPlayerVisible()) {
        RotateCannons(rotationSpeed);
        keepFiring(true);
    } else {
        keepFiring(false);
    }

    // Passed by the view it only falls silent; its path and its driving go on.
    if (isEnemyMissed()) {
        isActivated = false;
        if (CannonHolder* holder = cannonHolder.get()) holder->DeactivateCannons();
    }
}

vec3 MultiCannonLandEnemy::getDirectionToPlayer() {
    return directionFrom(&object());
}

void MultiCannonLandEnemy::RotateCannons(float speed) {
    aimTurret(cannonObject.get(), cannonEndPoint.get(), directionFrom(cannonObject.get()), speed);
    aimTurret(cannonObject2.get(), cannonEndPoint2.get(), directionFrom(cannonObject2.get()),
              speed);
}

bool MultiCannonLandEnemy::isEnemyMissed() const {
    return route_.isMissed(transform().position());
}

bool MultiCannonLandEnemy::isPlayerVisible() {
    if (!needsSight()) return true;
    return rayReachesPlayer(transform().position(), getDirectionToPlayer());
}

void MultiCannonLandEnemy::ExplodeEnemy() {
    BaseEnemy::ExplodeEnemy();
    route_.showPath(false);
}

void MultiCannonLandEnemy::HideEnemy(bool killed) {
    StaticEnemy::HideEnemy(killed);
    route_.showPath(false);
}

void MultiCannonLandEnemy::EnableRippleEffects() {
    route_.playRipples(true);
}

void MultiCannonLandEnemy::DisableRippleEffects() {
    route_.playRipples(false);
}

}  // namespace tf
