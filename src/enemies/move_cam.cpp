#include "enemies/move_cam.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace tf {

void MoveCam::describe(Fields& f) {
    f.pub("speed", speed);
}

void MoveCam::onFrame() {
    const vec3 step = speed * world().clock().deltaTime();
    // A broken velocity in the scene would send the object off to nowhere.
    if (!std::isfinite(step.x) || !std::isfinite(step.y) || !std::isfinite(step.z)) return;
    transform().translate(step);
}

}  // namespace tf
