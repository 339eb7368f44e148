/*
 * Registers a light's fields and picks the sun by scanning the world's lights on every call, so a
 * changed intensity counts at the next call.
 */
#include "platform/render/light.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"

namespace tf {

std::span<const char* const> enumNames(LightType) {
    static constexpr const char* kNames[] = {"Directional", "Point"};
    return kNames;
}

void Light::describe(Fields& f) {
    f.pub("lightType", lightType);
    f.pub("color", color);
    f.pub("intensity", intensity);
    f.pub("range", range);
}

vec3 Light::direction() const {
    return transform().forward();
}

Light* Light::sun(World& world) {
    Light* best = nullptr;
    // The strict comparison keeps the first light found when intensities are equal.
    for (Light* l : world.findComponents<Light>())
        if (l->lightType == LightType::Directional && l->enabled() &&
            (!best || l->intensity > best->intensity))
            best = l;
    return best;
}

}  // namespace tf
