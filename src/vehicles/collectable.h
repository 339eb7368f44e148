// Something lying in the level that a finger can pick up: a ground vehicle's driver collects a
// pickup by touching it. The pickups belong to the level, above the vehicles, so the vehicle
// knows them only through this; the level's pickup implements it.
#pragma once

#include "platform/core/component.h"

namespace tf {

class Collectable : public Component {
  public:
    // Collects it; only the first call pays.
    virtual void GetBonus() = 0;
};

}  // namespace tf
