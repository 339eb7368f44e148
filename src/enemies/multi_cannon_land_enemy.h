// A ship or heavy vehicle with two turrets that drives a fixed path (the shared ways of surface
// enemies are SurfaceEnemy's). Each turret aims at the player from its own position (turrets
// standing apart converge on the vehicle); its line of sight, from the ground levels on, is
// taken from the enemy's centre. Passed by the view it only stops firing: it is not hidden,
// reports nothing, keeps driving and keeps its path shown, and being asleep again it ignores
// hits. It wakes again only once its path has ended and it is back on screen. At the level's
// end its stars count as lost like those of any enemy still in the level.
#pragma once

#include "enemies/surface_enemy.h"

namespace tf {

class MultiCannonLandEnemy : public SurfaceEnemy {
  public:
    // The second turret part and its barrel; the first pair is the turret's own.
    Ref<Object> cannonObject2;
    Ref<Object> cannonEndPoint2;

    void describe(Fields& f) override;

  protected:
    // Unit vector from the enemy's own position to the player (its sight ray's direction).
    vec3 getDirectionToPlayer() override;
    // Aims both turrets, each from its own position.
    void RotateCannons(float rotationSpeed);

    void aimAtPlayer() override;
    bool isPlayerVisible() override;
    void onMissed() override;
};

}  // namespace tf
