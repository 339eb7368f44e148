#include "weapons/cannon_holder.h"

#include "platform/core/world.h"
#include "weapons/cannon.h"

namespace tf {

namespace {
constexpr float kFireRateStep = 0.9f;
}  // namespace

void CannonHolder::describe(Fields& f) {
    f.pub("cannons", cannons);
    f.priv("activated", activated);
    // Bindable, so a scene's button can switch a set or fire it (test ranges, debugging).
    f.handler("ActivateCannons", [this] { ActivateCannons(); });
    f.handler("DeactivateCannons", [this] { DeactivateCannons(); });
    f.handler("FireAll", [this] { FireAll(); });
}

void CannonHolder::ActivateCannons() {
    for (auto& c : cannons)
        if (Cannon* cannon = c.get()) cannon->Activate();
    activated = true;
}

void CannonHolder::DeactivateCannons() {
    for (auto& c : cannons)
        if (Cannon* cannon = c.get()) cannon->Deactivate();
    activated = false;
}

void CannonHolder::IncreaseFireRate() {
    // Only a set that is firing fires faster. A set switched off (the level has ended, the
    // vehicle is gone) stays off and unchanged: restarting its cannons would switch them on
    // again, and a ground vehicle driving off after the end marker may well cross a pickup.
    if (!activated) return;
    for (auto& c : cannons) {
        if (Cannon* cannon = c.get()) {
            cannon->Deactivate();
            cannon->fireRate = cannon->fireRate * kFireRateStep;
            cannon->Activate();
        }
    }
}

void CannonHolder::FireAll() {
    for (auto& c : cannons)
        if (Cannon* cannon = c.get()) cannon->Fire();
}

void CannonHolder::FireRandom() {
    if (cannons.empty()) return;
    const int index = world().random().range(0, static_cast<int>(cannons.size()));
    if (Cannon* cannon = cannons[static_cast<size_t>(index)].get()) cannon->Fire();
}

}  // namespace tf
