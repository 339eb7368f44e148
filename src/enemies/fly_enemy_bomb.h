// A bomber: a SimpleFlyEnemy that drops a copy of its bomb template whenever it passes within
// distanceToDropBomb of the player's vehicle, measured horizontally (heights do not count: a
// bomber high above the vehicle is right over it). After a drop it waits dropRate seconds
// before the next, so a bomber lingering over the vehicle drops again and again. Every bomb is
// removed 4 seconds after its drop, whether it has gone off or not.
//
// A bomber never wakes a group; its jets burn from the start. It may spin parts with a
// RotateAnimation on its own object: off while waiting, on from activation.
#pragma once

#include "enemies/simple_fly_enemy.h"
#include "platform/core/sequence.h"

namespace tf {

class FlyEnemyBomb : public SimpleFlyEnemy {
  public:
    TemplateRef bombTemplate;
    float distanceToDropBomb = 2.5f;  // horizontal distance at or below which a bomb drops
    float dropRate = 5;               // seconds between two drops

    // A dropped bomb is removed this long after the drop.
    static constexpr float kBombLifetime = 4;

    void describe(Fields& f) override;
    void onStart() override;
    void onFrame() override;

    void ActivateEnemy() override;

  private:
    void EnableRotateAnimation();
    void DisableRotateAnimation();
    // From the bomber to the point (player x, bomber y, player z); infinite without a player.
    float getDistanceToPlayer() const;
    void DropBomb();
    Sequence Reload();

    Ref<Object> player;  // the object tagged "Player", found at activation
    bool canDropBomb = true;
};

}  // namespace tf
