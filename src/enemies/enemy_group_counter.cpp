/*
 * Lists the group's running count as a private field, named "count".
 */
#include "enemies/enemy_group_counter.h"

namespace tf {

void EnemyGroupCounter::describe(Fields& f) {
    f.priv("count", count);
}

}  // namespace tf
