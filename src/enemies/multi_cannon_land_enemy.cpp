/*
 * Runs two turrets on one vehicle: a single ray from the vehicle's own position decides whether
 * both fire, while each turret is aimed along its own direction.
 */
#include "enemies/multi_cannon_land_enemy.h"

#include "platform/core/object.h"
#include "platform/data/fields.h"
#include "weapons/cannon_holder.h"

namespace tf {

void MultiCannonLandEnemy::describe(Fields& f) {
    StaticEnemy::describe(f);
    f.pub("cannonObject2", cannonObject2);
    f.pub("cannonEndPoint2", cannonEndPoint2);
    describeRoute(f);
}

// Measured from the vehicle, not the first turret, because isPlayerVisible casts from there; a
// turret's direction would shift the ray sideways past the player.
vec3 MultiCannonLandEnemy::getDirectionToPlayer() {
    return directionFrom(&object());
}

void MultiCannonLandEnemy::RotateCannons(float speed) {
    aimTurret(cannonObject.get(), cannonEndPoint.get(), directionFrom(cannonObject.get()), speed);
    aimTurret(cannonObject2.get(), cannonEndPoint2.get(), directionFrom(cannonObject2.get()),
              speed);
}

void MultiCannonLandEnemy::aimAtPlayer() {
    RotateCannons(rotationSpeed);
}

bool MultiCannonLandEnemy::isPlayerVisible() {
    if (!needsSight()) return true;
    return rayReachesPlayer(transform().position(), getDirectionToPlayer());
}

void MultiCannonLandEnemy::onMissed() {
    // Passed by the view it only falls silent; its path and its driving go on.
    isActivated = false;
    // Needed here because a sleeping enemy's frame returns before it reaches keepFiring.
    if (CannonHolder* holder = cannonHolder.get()) holder->DeactivateCannons();
}

}  // namespace tf
