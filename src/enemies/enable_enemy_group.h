// Wakes a list of enemies together: the flier that carries it calls ActivateGroup right after
// it has woken itself, and the members fly off with it whether or not they are on screen yet.
//
// It also sets the group's counter (an EnemyGroupCounter on the members' parent) to the number
// of members still in play plus the leader itself, which is expected to share that parent.
// Members already destroyed, missed or removed are skipped: they have already left the group,
// and counting them would keep the shared path shown for good. A list with nobody left in play
// wakes nobody and leaves the counter alone.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/fields.h"

namespace tf {

class BaseEnemy;

class EnableEnemyGroup : public Component {
  public:
    std::vector<Ref<BaseEnemy>> enemiesToEnable;

    void describe(Fields& f) override;

    void ActivateGroup();
};

}  // namespace tf
