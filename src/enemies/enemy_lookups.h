// The two questions the vehicle asks about enemies, written once for any enemy kind so that
// the kinds added later (and their derived kinds) are found without change:
//   - does a contact with this collider touch an enemy of a kind (an aircraft dies on touching
//     a flier)?
//   - switch off the cannon set of every active enemy of a kind (nothing fires once the level
//     has ended).
#pragma once

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/layers.h"
#include "platform/physics/collider.h"

namespace tf {

// An enemy's colliders sit on the layer "Enemy" two levels below the object that carries its
// component (the enemy object, a model part, the collider). A collider without a parent's
// parent belongs to no enemy of the kind.
template <class Kind>
bool touchesEnemyOfKind(const Collider& other) {
    const Object& hit = other.object();
    if (hit.layer() != layers().byName("Enemy")) return false;
    const Object* parent = hit.parent();
    const Object* owner = parent ? parent->parent() : nullptr;
    return owner && owner->getComponent<Kind>() != nullptr;
}

// Every enemy of the kind (derived kinds included) on an active object has its cannon set
// switched off; an enemy without a set is skipped.
template <class Kind>
void silenceEnemyCannons(World& world) {
    for (Kind* enemy : world.findComponents<Kind>())
        if (auto* holder = enemy->cannonHolder.get()) holder->DeactivateCannons();
}

}  // namespace tf
