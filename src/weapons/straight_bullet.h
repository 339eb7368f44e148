// A projectile pushed once along a direction. The push is a force acting during one physics
// step, so it leaves at speed × step ÷ mass units per second (speed 1500 on a mass-1 body:
// 30 u/s); after that only the template's drag and gravity act. It lives 10 s unless a hit or
// the boundary spends it first, and a spent one is removed at once.
#pragma once

#include "weapons/base_bullet.h"

namespace tf {

class StraightBullet : public BaseBullet {
  public:
    void onFrame() override;

    void Move() override;
    // A zero (or not finite) direction launches along the projectile's own forward.
    void Move(vec3 direction) override;

  protected:
    void HideBullet() override;

  private:
    void launch(vec3 direction);
};

}  // namespace tf
