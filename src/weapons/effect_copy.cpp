/*
 * Instantiates an effect template and schedules the copy's removal in the same call, so callers
 * need no cleanup.
 */
#include "weapons/effect_copy.h"

#include "platform/core/world.h"

namespace tf {

Object* copyEffect(World& world, const TemplateRef& effect, vec3 at, float lifetime) {
    Object* original = effect.get();
    if (!original) return nullptr;
    Object* copy = world.instantiate(*original, at, quat(1, 0, 0, 0));
    // Instantiation can also yield none, so a null result does not prove the template was missing.
    if (copy) world.remove(*copy, lifetime);
    return copy;
}

}  // namespace tf
