/*
 * Keeps a glow listed with its world's Effects service from enable to disable, so the list holds
 * no disabled glow; in a world without that service, both hooks do nothing.
 */
#include "platform/fx/glow.h"

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/fx/effects.h"

namespace tf {

void Glow::describe(Fields& f) {
    f.pub("color", color);
    f.pub("size", size);
    f.pub("brightness", brightness);
    f.pub("picture", picture);
}

void Glow::onEnable() {
    if (Effects* e = world().system<Effects>()) e->add(*this);
}

void Glow::onDisable() {
    if (Effects* e = world().system<Effects>()) e->remove(*this);
}

vec3 Glow::position() const {
    return transform().position();
}

}  // namespace tf
