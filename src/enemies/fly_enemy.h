// An armed flier: a SimpleFlyEnemy with a cannon set and a firing mode.
//
//   Delayed            the set is switched on when the flier wakes and off when it is hidden
//                      or destroyed; the cannons fire on their own timers, on screen or not.
//   WhenPlayerVisible  the set is never switched on; instead the flier asks it for a volley
//                      (FireAll) whenever a ray straight ahead of it, 100 units long, meets
//                      the player, then waits fireDelayWhenPlayerVisible seconds before the
//                      next. The ray follows the flier's own heading, not the direction to the
//                      player, and sees only the layer "Player".
//
// An armed flier never wakes a group, and it hides its path as soon as it leaves play, even
// when other members of its group still fly that path. It may spin parts with a
// RotateAnimation on its own object: off while waiting, on from activation.
#pragma once

#include <cstdint>
#include <span>

#include "enemies/simple_fly_enemy.h"
#include "platform/core/sequence.h"

namespace tf {

class CannonHolder;

enum class FireMethod : int32_t { WhenPlayerVisible = 0, Delayed = 1 };

std::span<const char* const> enumNames(FireMethod);

class FlyEnemy : public SimpleFlyEnemy {
  public:
    Ref<CannonHolder> cannonHolder;
    FireMethod fireMethod = FireMethod::Delayed;
    float fireDelayWhenPlayerVisible = 1;  // seconds between two volley requests

    // How far ahead the WhenPlayerVisible ray sees.
    static constexpr float kSightDistance = 100;

    void describe(Fields& f) override;
    void onStart() override;
    void onFrame() override;

    void ActivateEnemy() override;

  protected:
    void HideEnemy(bool killed) override;
    void ExplodeEnemy() override;

  private:
    void EnableRotateAnimation();
    void DisableRotateAnimation();
    // The ray along the heading meets the player.
    bool seesPlayer() const;
    Sequence Reload();

    bool canFire = true;
};

}  // namespace tf
