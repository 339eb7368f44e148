// Counts the living members of a group of fliers that share one path object. It sits on the
// members' common parent; the group's leader sets the count when the group wakes up, and each
// member takes one off as it leaves play, so the shared path stays shown until the last one
// is gone. A counter no leader has set stands at 0: the first member to leave hides the path.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/data/fields.h"

namespace tf {

class EnemyGroupCounter : public Component {
  public:
    void describe(Fields& f) override;

    int getCount() const { return count; }
    void setCount(int _count) { count = _count; }
    void Decrease() { --count; }

  private:
    friend class EnableEnemyGroup;

    int32_t count = 0;
};

}  // namespace tf
