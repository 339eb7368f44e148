/*
 * Turns the object by frame time times a fixed rate, so a 0.02 s frame adds 20 degrees at any
 * frame rate.
 */
#include "enemies/rotate_self.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace tf {

void RotateSelf::describe(Fields& f) {
    (void)f;
}

void RotateSelf::onFrame() {
    Transform& t = transform();
    const float degrees = world().clock().deltaTime() * kDegreesPerSecond;
    t.setLocalRotation(t.localRotation() * angleAxis(degrees, kUp));
}

}  // namespace tf
