// A ship or heavy vehicle with two turrets that drives a fixed path. It wakes like the
// one-turret kind, and each turret aims at the player from its own position (turrets standing
// apart converge on the vehicle); the fire distance is the turret's, and from the ground levels
// on its line of sight is taken from the enemy's centre. Once the view's lower edge has passed
// it by more than 1.2 units it only stops firing: it is not hidden, reports nothing, keeps
// driving and keeps its path shown, and being asleep again it ignores hits. It wakes again only
// once its path has ended and it is back on screen. At the level's end its stars count as lost
// like those of any enemy still in the level.
#pragma once

#include "enemies/static_enemy.h"
#include "enemies/surface_route.h"

namespace tf {

class MultiCannonLandEnemy : public StaticEnemy {
  public:
    // The second turret part and its barrel; the first pair is the turret's own.
    Ref<Object> cannonObject2;
    Ref<Object> cannonEndPoint2;

    void describe(Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

  protected:
    void ExplodeEnemy() override;
    void HideEnemy(bool killed) override;

    // Unit vector from the enemy's own position to the player (its sight ray's direction).
    vec3 getDirectionToPlayer() override;
    // Aims both turrets, each from its own position.
    void RotateCannons(float rotationSpeed);

    void EnableRippleEffects();
    void DisableRippleEffects();

  private:
    bool isEnemyMissed() const;
    bool isPlayerVisible();

    SurfaceRoute route_;
};

}  // namespace tf
