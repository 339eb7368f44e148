#include "enemies/land_enemy.h"

#include "enemies/level_link.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"

namespace tf {

void LandEnemy::describe(Fields& f) {
    StaticEnemy::describe(f);
    route_.describe(f);
    f.pub("debugging", debugging);
}

void LandEnemy::onCreate() {
    route_.find(object(), world());
}

void LandEnemy::onStart() {
    route_.showPath(false);
    Init();
    DisableRippleEffects();
}

void LandEnemy::onFrame() {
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
        RotateCannonToDirection(getDirectionToPlayer(), rotationSpeed);
        keepFiring(true);
    } else {
        keepFiring(false);
    }

    // Checked after this frame's aiming: the frame it is passed, it has still aimed once.
    if (isEnemyMissed()) {
        if (debugging) world().log().info("OOOOOOK");
        isActivated = false;
        route_.showPath(false);
        HideEnemy(false);
    }
}

bool LandEnemy::isEnemyMissed() const {
    return route_.isMissed(transform().position());
}

bool LandEnemy::isPlayerVisible() {
    if (!needsSight()) return true;
    const Object* turret = cannonObject.get();
    const vec3 from = turret ? turret->transform().position() : transform().position();
    const Object* blocker = nullptr;
    if (rayReachesPlayer(from, getDirectionToPlayer(), &blocker)) return true;
    if (debugging && blocker) world().log().info(blocker->name());
    return false;
}

void LandEnemy::ExplodeEnemy() {
    BaseEnemy::ExplodeEnemy();
    route_.showPath(false);
}

void LandEnemy::HideEnemy(bool killed) {
    StaticEnemy::HideEnemy(killed);
    route_.showPath(false);
}

void LandEnemy::EnableRippleEffects() {
    route_.playRipples(true);
}

void LandEnemy::DisableRippleEffects() {
    route_.playRipples(false);
}

}  // namespace tf
