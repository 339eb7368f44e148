#include "enemies/rotate_animation.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace tf {

std::span<const char* const> enumNames(Direction) {
    static constexpr const char* kNames[] = {"Left", "Right"};
    return kNames;
}

void RotateAnimation::describe(Fields& f) {
    f.pub("objects", objects);
    f.pub("time", time);
    f.pub("direction", direction);
    f.priv("sign", sign);
}

void RotateAnimation::onFrame() {
    // The sense follows the direction as it stands, so a spinner turned back to Right spins
    // right again instead of keeping the sense it once saw.
    sign = direction == Direction::Left ? -1 : 1;
    const float degrees = static_cast<float>(sign) * world().clock().deltaTime() * time;
    // A broken rate in the scene would leave the parts with an unusable rotation.
    if (!std::isfinite(degrees)) return;
    for (const Ref<Object>& part : objects) {
        Object* o = part.get();
        if (!o) continue;
        Transform& t = o->transform();
        t.setLocalRotation(t.localRotation() * angleAxis(degrees, kUp));
    }
}

}  // namespace tf
