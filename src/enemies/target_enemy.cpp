/*
 * Checks every frame whether the main renderer is visible during play, then activates the enemy;
 * dead or activated targets skip the check.
 */
#include "enemies/target_enemy.h"

#include "enemies/level_link.h"

namespace tf {

void TargetEnemy::describe(Fields& f) {
    BaseEnemy::describe(f);
}

void TargetEnemy::onStart() {
    Init();
}

void TargetEnemy::onFrame() {
    if (isDead || isActivated) return;
    const LevelLink* gp = gamePlay.get();
    if (gp && !gp->isPlaying()) return;
    if (isMainRendererVisible()) ActivateEnemy();
}

}  // namespace tf
