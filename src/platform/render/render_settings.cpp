/*
 * Registers the settings' fields by name and finds a world's settings, with shared defaults to
 * fall back on.
 */
#include "platform/render/render_settings.h"

#include "platform/core/world.h"
#include "platform/data/fields.h"

namespace tf {

void RenderSettings::describe(Fields& f) {
    f.pub("skyTopColor", skyTopColor);
    f.pub("skyHorizonColor", skyHorizonColor);
    f.pub("ambientSkyColor", ambientSkyColor);
    f.pub("ambientGroundColor", ambientGroundColor);
    f.pub("ambientIntensity", ambientIntensity);
    f.pub("fog", fog);
    f.pub("fogColor", fogColor);
    f.pub("fogStart", fogStart);
    f.pub("fogEnd", fogEnd);
}

const RenderSettings& RenderSettings::of(World& world) {
    if (const RenderSettings* s = world.findComponent<RenderSettings>()) return *s;
    // Built once and shared by the worlds without settings; being static, it outlives the call
    // that returns a reference to it.
    static const RenderSettings defaults;
    return defaults;
}

}  // namespace tf
