// What every projectile shares: its damage, the side it hurts, and the hit test.
//
// Hits are not found through contacts: every frame an active projectile casts a line through
// its own position, from position + lineVec to position − lineVec (by default vertical, 30 units
// long). The camera looks down on the level, so a hit depends only on where the projectile is
// over the ground; differences of height up to lineVec do not matter. The boundary of the play
// area (layer "Bound") is tested first and wins: a projectile whose line meets it is spent with
// no damage, even over a target. Otherwise the nearest collider on the target side's layer,
// seen from the top end of the line, takes the hit through the nearest object above it that
// can be damaged (an enemy on "Enemy", the vehicle on "Player"), and the projectile is spent
// whether or not the hit did damage (an enemy ignores hits while asleep or off screen). A
// collider on the layer with no such owner above it spends the projectile without damage.
//
// When the hit lowers the target's life, "projectile hit" goes to the event log with the
// target's path and the damage; nothing is logged per shot.
#pragma once

#include "platform/core/component.h"
#include "platform/data/fields.h"
#include "platform/math/math.h"
#include "weapons/target.h"

namespace tf {

class BaseBullet : public Component {
  public:
    float speed = 250;  // launch force (straight) or flight speed factor (homing)
    Target target = Target::Player;
    vec3 lineVec{0, 15, 0};  // half the hit line

    void describe(Fields& f) override;

    // Launch along the projectile's own forward, or along a direction. Nothing here.
    virtual void Move() {}
    virtual void Move(vec3 direction) { (void)direction; }
    // The cannon sets the damage before the launch.
    void SetPower(int pow) { power = pow; }

    bool active() const { return isActive; }
    int damage() const { return power; }

  protected:
    // The hit test of one frame; the projectile kinds call it from their frame hook.
    void CheckTargetCollision();
    // Spent: never hits again. The kinds add their own removal.
    virtual void HideBullet();

    bool isActive = false;
    int32_t power = 1;

  private:
    // The layers of the hit test, read by name at the first test: the layers are loaded once
    // at start-up, and the side's own mask is picked at each test, so a target changed in
    // flight is obeyed.
    void readMasks();
    bool masksRead_ = false;
    LayerMask boundMask_, enemyMask_, playerMask_;
};

}  // namespace tf
