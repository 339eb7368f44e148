// The water templates in a sea level (the fixture sea_water.json, built as a level builds
// one): at the top quality step the reflective water renders both pictures every frame; at the
// two lower steps the level controller swaps in the plain water, and nothing is rendered into
// textures at all.
#include <gtest/gtest.h>

#include <string>

#include "hosts/headless/headless_host.h"
#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/store.h"
#include "support/game_world.h"
#include "water/render_reflection.h"
#include "water/render_refraction.h"
#include "water_world.h"

namespace tf {
namespace {

using test::renderCameras;

TEST(SeaLevel, TheQualityStepPicksTheReflectiveOrThePlainWater) {
    for (int quality : {0, 1, 2}) {
        World w;
        test::prepareGameWorld(w);
        HeadlessHost host(w, 480, 800);
        w.store().set("quality", quality);
        std::string error;
        ASSERT_TRUE(loadScene(w, TF_FIXTURES "/sea_water.json", 11, error)) << error;
        for (int i = 0; i < 3; ++i) host.step();

        const bool reflective = quality == 2;
        Object* water = w.find("Water");
        EXPECT_EQ(water != nullptr, reflective) << quality;
        EXPECT_EQ(w.find("WaterSimple") != nullptr, !reflective) << quality;
        EXPECT_EQ(renderCameras(w), reflective ? 2 : 0) << quality;
        if (!water) continue;
        const Material* m = water->getComponent<MeshRenderer>()->drawnMaterial();
        EXPECT_EQ(m->textureProperty("_ReflectionTex")->target,
                  water->getComponent<RenderReflection>()->texture());
        EXPECT_EQ(m->textureProperty("_RefractionTex")->target,
                  water->getComponent<RenderRefraction>()->texture());
        EXPECT_EQ(water->getComponent<RenderReflection>()->texture()->renderCount(), 3u);
        // The sun's way, from the scene's light.
        EXPECT_LT(m->vector("_LightDir").y, 0);
    }
}

}  // namespace
}  // namespace tf
