// A projectile that picks an enemy at launch and turns toward it by at most `turn` degrees per
// physics step, flying at speed × step along its current heading (speed 1500: 30 u/s).
//
// The choice, once: the nearest live enemy ahead or abeam within √maxDistance; failing that,
// the nearest live one behind that is on screen and in clear line of sight (a ray toward it
// meets an object tagged "Enemy" first). None: it flies straight on. The target is held by a
// weak reference: once removed it reads as none and the missile keeps its heading; a target
// hidden but still in the scene is followed to where it is.
//
// Spent, it stops where it is, its model is switched off and its trail stops emitting and fades;
// it is removed 2 s later. Unspent, it is removed 10 s after launch. Missiles belong on player
// cannons, which launch with Move(); Move(direction) does nothing, so a missile launched that
// way stays inactive where it was made (its cannon removes it 10 s later).
#pragma once

#include "platform/core/ref.h"
#include "weapons/base_bullet.h"

namespace tf {

class Object;

class HomingMissile : public BaseBullet {
  public:
    void describe(Fields& f) override;
    void onFrame() override;
    void onFixedStep() override;

    void Move() override;
    using BaseBullet::Move;

    Object* homingTarget() const { return targetTransform.get(); }

  protected:
    void HideBullet() override;

  private:
    Object* chooseTarget() const;
    bool inLineOfSight(vec3 from, vec3 toTarget) const;

    Ref<Object> targetTransform;
    float turn = 5;
    float maxDistance = 1000;  // squared: about 31.6 units
};

}  // namespace tf
