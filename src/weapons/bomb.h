// A bomb dropped by a bombing enemy. It falls under physics with one push downward when it
// appears, and detonates on the first thing it touches that is not an enemy (the bomber
// included): an explosion, the blast sound, and for one second a growing trigger tagged
// "Bomb", the blast. Its damage is one value for every bomb (class-wide), read by the vehicle
// when it touches a blast: changing it changes every blast, blasts already in the scene
// included. A bomb detonates once, however many contacts arrive in the same step.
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

    // The push on top of gravity, for one physics step.
    static constexpr float kDropForce = -150;
    static constexpr float kExplosionLifetime = 3;
    static constexpr float kBlastLifetime = 1;
    static constexpr float kBlastGrowSeconds = 0.5f;
    static constexpr float kSpentLifetime = 4;

    void describe(Fields& f) override;
    void onEnable() override;
    void onCollisionEnter(Collider& other) override;

    bool detonated() const { return detonated_; }

  private:
    void detonate(Collider& other);

    // Working state kept out of the described fields: a fresh copy of the template always
    // starts undetonated.
    bool detonated_ = false;
};

}  // namespace tf
