/*
 * Supplies the three steps that the surface enemy's frame runs for a one-turret vehicle: the sight
 * test, the aiming when it succeeds, and the exit from play once the view has passed.
 */
#include "enemies/land_enemy.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"

namespace tf {

void LandEnemy::describe(Fields& f) {
    StaticEnemy::describe(f);
    describeRoute(f);
    f.pub("debugging", debugging);
}

void LandEnemy::aimAtPlayer() {
    RotateCannonToDirection(getDirectionToPlayer(), rotationSpeed);
}

bool LandEnemy::isPlayerVisible() {
    if (!needsSight()) return true;
    const Object* turret = cannonObject.get();
    // The same fallback as in getDirectionToPlayer, so the ray starts at the point its direction
    // was measured from.
    const vec3 from = turret ? turret->transform().position() : transform().position();
    const Object* blocker = nullptr;
    if (rayReachesPlayer(from, getDirectionToPlayer(), &blocker)) return true;
    if (debugging && blocker) world().log().info(blocker->name());
    return false;
}

void LandEnemy::onMissed() {
    if (debugging) world().log().info("OOOOOOK");
    isActivated = false;
    HideEnemy(false);
}

}  // namespace tf
