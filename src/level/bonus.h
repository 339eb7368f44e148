// A pickup left behind by a destroyed enemy: a star, a faster fire rate or life.
//
// It pulses while it waits, is collected when the player's vehicle passes through it (or, in
// the ground and water levels, when the player taps it) and is missed once it falls more than
// 2 units behind the lower edge of the view. Collected or missed, it pays or counts once: the
// first of the two ends it, and a pickup collected in a frame is not also missed in that frame.
#pragma once

#include <cstdint>
#include <span>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/fields.h"
#include "platform/math/math.h"
#include "vehicles/collectable.h"

namespace tf {

class GameCamera;
class GamePlay;

enum class BonusType : int32_t { Star = 0, Speed = 1, Life = 2 };

std::span<const char* const> enumNames(BonusType);
const char* bonusTypeName(BonusType type);

class Bonus : public Collectable {
  public:
    BonusType type = BonusType::Star;

    void describe(Fields& f) override;
    void onEnable() override;
    void onFrame() override;

    // Collects the pickup; only the first call pays.
    void GetBonus() override;

    bool active() const { return isActive; }

  private:
    void AddBonusFeature();
    float capsuleRadius() const;
    void emit(const char* event) const;

    bool isActive = false;
    vec3 capsuleSize = vec3(0, 10, 0);
    Ref<GamePlay> gamePlay;
    Ref<GameCamera> gameCamera;
};

}  // namespace tf
