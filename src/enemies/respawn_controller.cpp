#include "enemies/respawn_controller.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace tf {

void RespawnController::describe(Fields& f) {
    f.pub("StartingMinHeight", StartingMinHeight);
    f.pub("StartingMaxHeight", StartingMaxHeight);
    f.pub("StartingRange", StartingRange);
    f.pub("RespawnCollider", RespawnCollider);
}

void RespawnController::onStart() {
    Spawn();
}

void RespawnController::onCollisionEnter(Collider& other) {
    if (RespawnCollider.get() == &other) Spawn();
}

void RespawnController::Spawn() {
    Random& rng = world().random();
    // Drawn in this order, x, height, z, so one seed gives the same places on every host.
    const float x = rng.range(StartingRange.x, StartingRange.x + StartingRange.width);
    const float y = rng.range(StartingMinHeight, StartingMaxHeight);
    const float z = rng.range(StartingRange.y, StartingRange.y + StartingRange.height);
    // A broken area in the scene leaves the object where it is rather than nowhere.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
    transform().setPosition({x, y, z});
}

}  // namespace tf
