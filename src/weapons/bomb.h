// A bomb dropped by a bombing enemy. Its damage is one value for every bomb (class-wide), read
// by the vehicle when it touches a bomb's damage trigger (tagged "Bomb"): changing it changes
// every blast, triggers already in the scene included.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/data/fields.h"

namespace tf {

class Bomb : public Component {
  public:
    TemplateRef explosionTemplate;
    float radius = 3;  // final scale factor of the damage trigger

    static inline int32_t power = 5;

    void describe(Fields& f) override;
};

}  // namespace tf
