// What a projectile or a missile can hurt: an enemy or the player's vehicle.
//
// Weapons sit below the things they hit, so they know them only through this: a projectile
// finds the nearest damageable owner above the collider it struck and hurts it; a missile picks
// a live, visible one to home in on. The owners decide what a hit does (an enemy asleep or off
// screen ignores it), so a weapon tells a hit that did damage by the life before and after.
#pragma once

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace tf {

class Damageable : public Component {
  public:
    // A hit of `damage` at a world point.
    virtual void Hurt(int damage, vec3 point) = 0;
    // The life left; it falls by what a hit did.
    virtual float lifeLeft() const = 0;
    // In play and not yet destroyed: worth homing in on.
    virtual bool isLiveTarget() const = 0;
    // Drawn on screen in the latest frame: the player can see it.
    virtual bool isSeenOnScreen() const = 0;
};

}  // namespace tf
