#include "enemies/move_forward.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace tf {

void MoveForward::describe(Fields& f) {
    f.pub("speed", speed);
}

void MoveForward::onFrame() {
    const vec3 step = transform().forward() * (speed * world().clock().deltaTime());
    // A broken speed in the scene would send the object off to nowhere.
    if (!std::isfinite(step.x) || !std::isfinite(step.y) || !std::isfinite(step.z)) return;
    transform().translate(step);
}

}  // namespace tf
