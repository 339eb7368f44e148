// A cannon set: the unit that owners switch on and off. The player's vehicle has one per
// upgrade level and uses one; an armed enemy has one and switches it on while it sees the
// player. Members that are none (removed, or never set) are skipped.
//
// FireAll and FireRandom are requests of owners that fire on their own rhythm instead of the
// timers: each member asked fires one burst at once (Cannon::Fire). FireRandom picks one member
// uniformly from all of them, so with some members missing a request may fire nothing.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/fields.h"

namespace tf {

class Cannon;

class CannonHolder : public Component {
  public:
    std::vector<Ref<Cannon>> cannons;

    void describe(Fields& f) override;

    void ActivateCannons();
    void DeactivateCannons();
    // Whether the set was last switched on or off as a whole: enemies switch it on only when it
    // reports off, so their timers are not restarted every frame.
    bool isActivated() const { return activated; }
    // While the set is firing: every member 10 % more often than before, its timers
    // restarted. A set that is off is left as it is (a pickup collected after the level's end
    // must not switch the guns back on).
    void IncreaseFireRate();
    void FireAll();
    void FireRandom();

  private:
    bool activated = false;
};

}  // namespace tf
