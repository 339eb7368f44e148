/*
 * Checks which light Light::sun() picks as lights are added to one world, then where a pitched
 * light points. The order matters, since each expectation rests on the lights added before it.
 */
#include "platform/render/light.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/engine_setup.h"

namespace tf {
namespace {

TEST(Light, TheSunIsTheBrightestSwitchedOnDirectionalLight) {
    registerEngineComponents();
    World w;
    auto add = [&](LightType type, float intensity, bool enabled = true) -> Light& {
        Object& o = w.createObject("Light");
        Light& l = o.addComponent<Light>();
        l.lightType = type;
        l.intensity = intensity;
        l.setEnabled(enabled);
        return l;
    };
    EXPECT_EQ(Light::sun(w), nullptr);
    add(LightType::Point, 5);
    Light& dim = add(LightType::Directional, 0.4f);
    EXPECT_EQ(Light::sun(w), &dim);
    Light& bright = add(LightType::Directional, 0.9f);
    // At 2 this is the strongest directional light, but it is switched off, so 0.9 still wins; the
    // point light's 5 does not count either.
    add(LightType::Directional, 2, false);
    EXPECT_EQ(Light::sun(w), &bright);

    bright.transform().setEulerAngles({90, 0, 0});
    const vec3 d = bright.direction();
    EXPECT_NEAR(d.y, -1, 1e-5f) << "a light pitched down shines down";
    EXPECT_EQ(w.findComponents<Light>().size(), 4u) << "switched off or not, on active objects";
}

}  // namespace
}  // namespace tf
