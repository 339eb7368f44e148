// A plain static target for test fixtures and the first drafts of levels: it wakes up the first
// time its main renderer is on screen while the level is being played, then only waits to be
// shot. It never aims, fires, moves or counts as missed; at the level's end its stars count as
// lost like those of any enemy left in the level.
//
// Not a kind for finished levels: once the real enemy kinds exist the levels use them and keep
// this one out. A scene without a level controller (a weapons fixture) counts as being played,
// so a target in front of a camera wakes up on the first frame it is drawn.
#pragma once

#include "enemies/base_enemy.h"

namespace tf {

class TargetEnemy : public BaseEnemy {
  public:
    void describe(Fields& f) override;
    void onStart() override;
    void onFrame() override;
};

}  // namespace tf
