#include "enemies/enable_enemy_group.h"

#include "enemies/base_enemy.h"
#include "enemies/enemy_group_counter.h"
#include "platform/core/object.h"

namespace tf {

void EnableEnemyGroup::describe(Fields& f) {
    f.pub("enemiesToEnable", enemiesToEnable);
}

void EnableEnemyGroup::ActivateGroup() {
    BaseEnemy* first = nullptr;
    int inPlay = 0;
    // Copied: a member's waking code may edit the list.
    const std::vector<Ref<BaseEnemy>> members = enemiesToEnable;
    for (const Ref<BaseEnemy>& member : members) {
        BaseEnemy* enemy = member.get();
        // Removed, or destroyed or missed and waiting for removal: no longer in the group.
        if (!enemy || enemy->isDead) continue;
        if (!first) first = enemy;
        ++inPlay;
        if (!enemy->isInited()) enemy->ActivateEnemy();
    }
    if (!first) return;
    if (Object* parent = first->object().parent())
        if (auto* counter = parent->getComponent<EnemyGroupCounter>())
            counter->count = inPlay + 1;  // the leader carrying this list counts too
}

}  // namespace tf
