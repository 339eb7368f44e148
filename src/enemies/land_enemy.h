// A tank or boat with one turret that drives a fixed path (the shared ways of surface enemies
// are SurfaceEnemy's). Its line of sight, from the ground levels on, is taken from its turret
// part. Passed by the view it is hidden as missed, its stars lost.
//
// With `debugging` set it writes a line when it is missed and, each frame its sight is blocked,
// the name of what blocks it.
#pragma once

#include "enemies/surface_enemy.h"

namespace tf {

class LandEnemy : public SurfaceEnemy {
  public:
    bool debugging = false;

    void describe(Fields& f) override;

  protected:
    void aimAtPlayer() override;
    bool isPlayerVisible() override;
    void onMissed() override;
};

}  // namespace tf
